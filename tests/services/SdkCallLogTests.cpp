/*
 * Tests the SDK call log by recording calls and checking which sinks hear them, including the sink
 * that appends each call to a file as a line of JSON, and checks the settings loader next to it.
 * Sinks belong to the process and not to a test, so each one has to be gone before the next test
 * records. For the file sink this follows from scope: it writes only while its SdkCallFile object
 * is alive.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "content/ContentFolder.h"
#include "platform/io/LogCapture.h"
#include "services/SdkCallCapture.h"
#include "services/sdk/SdkCallFile.h"
#include "services/sdk/ServicesSettings.h"

namespace fl::test {
namespace {

namespace fs = std::filesystem;

class TempFolder {
public:
    // Must be built inside a running test, since current_test_info() is null elsewhere. Without
    // shuffling the seed is 0 in each run, so the folder name repeats between runs and leftovers
    // have to be cleared first.
    TempFolder() {
        path = fs::temp_directory_path() /
               ("fl-sdk-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempFolder() {
        std::error_code ignored;
        // The error_code overload keeps a failed removal from throwing out of the destructor,
        // which would end the process.
        fs::remove_all(path, ignored);
    }
    fs::path path;
};

std::vector<std::string> LinesOf(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(SdkCallLog, SinksRunInOrderAndARemovedSinkHearsNothingMore) {
    std::vector<std::string> heard;
    int second = 0;
    // Captures second by reference because its id is known only after the next AddSink.
    const int first = SdkCallLog::AddSink([&](const SdkCall& call) {
        heard.push_back("first:" + call.call);
        SdkCallLog::RemoveSink(second);  // removed during a record: skipped by that record already
    });
    second = SdkCallLog::AddSink([&](const SdkCall& call) { heard.push_back("second:" + call.call); });
    SdkCallLog::Record({"telemetry", "Initialize", {}});
    SdkCallLog::RemoveSink(first);
    SdkCallLog::Record({"telemetry", "CustomEvent", {std::string("x")}});
    EXPECT_EQ(heard, (std::vector<std::string>{"first:Initialize"}));
}

TEST(SdkCallLog, MaskShowsFourCharactersAtMost) {
    EXPECT_EQ(SdkCallLog::Mask("k2wpzt8hnvyd"), "k2wp…");
    // Showing the first four characters here would give away the whole value, so only the ellipsis
    // is left.
    EXPECT_EQ(SdkCallLog::Mask("abcd"), "…");
    EXPECT_EQ(SdkCallLog::Mask(""), "");
}

TEST(SdkCallFile, AppendsOneJsonObjectPerLineToWhatTheFileHolds) {
    TempFolder folder;
    // The "data" folder does not exist yet, so the sink has to create it.
    const fs::path file = folder.path / "data" / "sdk_calls.jsonl";
    {
        SdkCallFile first(file);
        SdkCallLog::Record({"publisher_analytics", "LevelStarted", {3, 0}});
    }
    SdkCallLog::Record({"ignored", "AfterTheFileClosed", {}});
    {
        SdkCallFile second(file);  // a later run adds to the same file
        SdkCallLog::Record({"ad_mediation", "SetVerboseLogging", {true}});
    }
    const auto lines = LinesOf(file);
    ASSERT_EQ(lines.size(), 2u);
    // Compared as text, which fixes the key order and the absence of spaces; the second line is
    // parsed, so only its values count.
    EXPECT_EQ(lines[0], R"({"sdk":"publisher_analytics","call":"LevelStarted","args":[3,0]})");
    const auto parsed = nlohmann::json::parse(lines[1]);
    EXPECT_EQ(parsed["call"], "SetVerboseLogging");
    EXPECT_EQ(parsed["args"], nlohmann::json::array({true}));
}

TEST(SdkCallFile, AnUnwritablePathIsOneLogLineAndNoCrash) {
    TempFolder folder;
    LogCapture log;
    SdkCallFile file(folder.path);  // a folder cannot be appended to
    SdkCallLog::Record({"telemetry", "Initialize", {}});
    SdkCallLog::Record({"telemetry", "CustomEvent", {std::string("level_start:1")}});
    // Opening the file and recording two calls give one error between them, not one per call.
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, folder.path.string()));
    EXPECT_FALSE(file.Append({"telemetry", "Initialize", {}}));
}

TEST(ServicesSettings, ShippedContentHoldsTheBuildSecrets) {
    LogCapture log;
    const ServicesSettings settings = ServicesSettings::LoadFromContent();
    EXPECT_EQ(settings.AdSdkKey,
              "Qm7rTzW2pXc9-VbN4kHs_LdY8fGj3eRuA6oIw1nZqP5tK0xMv-yEa2bCiS7hU9gOl4JdF_3rWs8NmTe6kYp1xQ");
    EXPECT_EQ(settings.AttributionAppToken, "k2wpzt8hnvyd");
    EXPECT_TRUE(log.Entries().empty());
}

TEST(ServicesSettings, AMissingFileLeavesBothEmptyWithOneLine) {
    LogCapture log;
    const ServicesSettings settings = ServicesSettings::Load("/nonexistent/ServicesSettings.json");
    EXPECT_TRUE(settings.AdSdkKey.empty());
    EXPECT_TRUE(settings.AttributionAppToken.empty());
    EXPECT_EQ(log.Entries().size(), 1u);
}

}  // namespace
}  // namespace fl::test
