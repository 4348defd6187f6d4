/*
 * Tests the download of a spreadsheet into tab-separated files, with a fake service in place of
 * the network. The fixture prepares a credentials file and a target folder holding one stale file;
 * a test then runs the downloader and checks the files on disk, the calls the fake recorded and
 * the captured log lines. The folder may be cleared only once the credentials file, authorisation
 * and sheet list are in place. The last three tests call the static helpers directly, without a
 * service.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "balance/SheetCSVDownloader.h"
#include "platform/io/LogCapture.h"
#include "platform/io/TempFolder.h"

namespace fl {
namespace {

using test::TempFolder;
using Values = std::vector<std::vector<std::string>>;

// Answers from the public fields a test sets and records what it was asked. It authorises by
// default, but titles starts unset, which reads as a failed sheet list, so a test of a successful
// run must fill titles first.
class FakeSpreadsheetService final : public ISpreadsheetService {
public:
    bool Authorize(const std::string& credentialsPath, const std::string& tokenFolder) override {
        authorizedWith = {credentialsPath, tokenFolder};
        return authorizes;
    }
    std::optional<std::vector<std::string>> SheetTitles(const std::string& spreadsheetId) override {
        askedSpreadsheet = spreadsheetId;
        return titles;
    }
    Values SheetValues(const std::string&, const std::string& title) override {
        // Recorded before the lookup, so a sheet without an entry in values still counts as
        // fetched and comes back as zero rows.
        fetched.push_back(title);
        auto found = values.find(title);
        return found == values.end() ? Values{} : found->second;
    }

    bool authorizes = true;
    std::optional<std::vector<std::string>> titles;
    std::map<std::string, Values> values;
    std::vector<std::string> authorizedWith;
    std::string askedSpreadsheet;
    std::vector<std::string> fetched;
};

class SheetCSVDownloaderTest : public ::testing::Test {
protected:
    SheetCSVDownloaderTest() {
        std::filesystem::create_directories(temp / "auth");
        TempFolder::WriteFile(credentials, "{}");
        std::filesystem::create_directories(savePath);
        TempFolder::WriteFile(savePath / "Stale.csv", "old");
    }

    // temp must stay ahead of credentials and savePath, which are built from it, because members
    // are initialised in declaration order. For the same reason service stands before the
    // downloader that is given it.
    TempFolder temp;
    std::filesystem::path credentials = temp / "auth/credentials.json";
    std::filesystem::path savePath = temp / "sheets";
    FakeSpreadsheetService service;
    SheetCSVDownloader downloader{service};
    LogCapture log;
};

TEST_F(SheetCSVDownloaderTest, WritesEachSheetIntoAFreshFolder) {
    // Titles containing "ignore" in differing case must be left out before the fetch, while Empty
    // has no values entry, so it is fetched but yields no file.
    service.titles = std::vector<std::string>{"Constants", "Levels IGNORE", "old_Ignore", "Empty", "Texts"};
    service.values = {{"Constants", {{"Name", "Value"}, {"StartSoft", "100"}}}, {"Texts", {{"a\tb", "c"}}}};

    EXPECT_TRUE(downloader.DownloadSheetsAsCSV("sheet-id", savePath.string(), credentials.string()));
    EXPECT_EQ(service.authorizedWith,
              (std::vector<std::string>{credentials.string(), (temp / "auth/token").string()}));
    EXPECT_EQ(service.askedSpreadsheet, "sheet-id");
    EXPECT_EQ(service.fetched, (std::vector<std::string>{"Constants", "Empty", "Texts"}));

    EXPECT_FALSE(std::filesystem::exists(savePath / "Stale.csv"));
    EXPECT_FALSE(std::filesystem::exists(savePath / "Empty.csv"));
    EXPECT_EQ(TempFolder::ReadFile(savePath / "Constants.csv"), "Name\tValue\nStartSoft\t100");
    EXPECT_EQ(TempFolder::ReadFile(savePath / "Texts.csv"), "\"a\tb\"\tc");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(savePath), {}), 2);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].text, "Empty is empty");
}

TEST_F(SheetCSVDownloaderTest, StopsBeforeDeletingAnythingWhenTheServiceCannotBeReached) {
    struct Case {
        const char* name;
        bool credentialsExist;
        bool authorizes;
        bool hasTitles;
    };
    const Case cases[] = {
        {"missing credentials", false, true, true},
        {"authorisation refused", true, false, true},
        {"no sheet list", true, true, false},
    };
    for (const Case& c : cases) {
        // The cases share one fixture, so log and fetched are reset per pass. authorizedWith is
        // not, which is why the missing credentials case has to run first: it expects that list to
        // be empty.
        log.Clear();
        service.fetched.clear();
        if (!c.credentialsExist)
            std::filesystem::remove(credentials);
        service.authorizes = c.authorizes;
        service.titles = c.hasTitles ? std::optional(std::vector<std::string>{"Constants"}) : std::nullopt;

        EXPECT_FALSE(downloader.DownloadSheetsAsCSV("id", savePath.string(), credentials.string())) << c.name;
        EXPECT_TRUE(std::filesystem::exists(savePath / "Stale.csv")) << c.name;
        EXPECT_TRUE(service.fetched.empty()) << c.name;
        ASSERT_EQ(log.Entries().size(), 1u) << c.name;
        EXPECT_EQ(log.Entries()[0].level, LogLevel::Error);
        if (!c.credentialsExist) {
            EXPECT_EQ(log.Entries()[0].text, "No credentials file at path " + credentials.string());
            EXPECT_TRUE(service.authorizedWith.empty());
        }
        // Puts the credentials file back for the next case, since the first one deletes it.
        TempFolder::WriteFile(credentials, "{}");
    }
}

TEST_F(SheetCSVDownloaderTest, SheetTitlesThatLeaveTheFolderAreRefused) {
    service.titles = std::vector<std::string>{"../Escaped", "sub/Nested", "..\\Back", "..", ".", "Fine"};
    for (const auto& title : *service.titles)
        service.values[title] = {{"x"}};

    // One refused title makes the result false, yet the run goes on: Fine is still written after
    // five refusals, and the stale file is gone.
    EXPECT_FALSE(downloader.DownloadSheetsAsCSV("id", savePath.string(), credentials.string()));
    EXPECT_EQ(TempFolder::ReadFile(savePath / "Fine.csv"), "x");
    EXPECT_FALSE(std::filesystem::exists(temp / "Escaped.csv"));
    EXPECT_FALSE(std::filesystem::exists(savePath / "sub"));
    EXPECT_FALSE(std::filesystem::exists(temp / "sheets..csv"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(savePath), {}), 1);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.Path()), {}), 2);  // auth, sheets
    EXPECT_EQ(log.Count(LogLevel::Error), 5u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'../Escaped'"));
}

TEST(SheetCSVDownloaderStaticTest, TokenFolderSitsNextToTheCredentials) {
    EXPECT_EQ(SheetCSVDownloader::TokenFolder("/tool/credentials.json"), "/tool/token");
    EXPECT_EQ(SheetCSVDownloader::TokenFolder("credentials.json"), "token");
    // Without the expected name the token must not land on the credentials file itself.
    EXPECT_EQ(SheetCSVDownloader::TokenFolder("/tool/client_secret.json"), "/tool/token");
}

TEST(SheetCSVDownloaderStaticTest, ValuesToCSVJoinsWithTabsAndLineFeeds) {
    struct Case {
        Values rows;
        const char* csv;
    };
    // Line feeds stand between rows, not after the last one, so the line feed ending the third
    // case comes from its empty third row.
    const Case cases[] = {
        {{}, ""},
        {{{"a"}}, "a"},
        {{{"a", "b"}, {"c"}, {}}, "a\tb\nc\n"},
        {{{"", ""}}, "\t"},
        {{{"x\ty", "z"}}, "\"x\ty\"\tz"},
        {{{"say \"hi\""}}, "\"say \"\"hi\"\"\""},  // quotes inside are doubled
        {{{"two\nlines", "cr\r"}}, "\"two\nlines\"\t\"cr\r\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SheetCSVDownloader::ValuesToCSV(c.rows), c.csv);
}

TEST(SheetCSVDownloaderStaticTest, SaveReplacesOrRemovesTheFile) {
    TempFolder temp;
    LogCapture log;
    // The old text is longer than the new one, so a write that did not truncate would leave a tail
    // and fail the comparison.
    TempFolder::WriteFile(temp / "Levels.csv", "old text that is longer");
    EXPECT_TRUE(SheetCSVDownloader::SaveCSVToFile("new", temp.Path().string(), "Levels"));
    EXPECT_EQ(TempFolder::ReadFile(temp / "Levels.csv"), "new");
    EXPECT_TRUE(log.Entries().empty());

    // Empty text counts as success: the existing file is removed and one line is logged.
    EXPECT_TRUE(SheetCSVDownloader::SaveCSVToFile("", temp.Path().string(), "Levels"));
    EXPECT_FALSE(std::filesystem::exists(temp / "Levels.csv"));
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].text, "Levels is empty");
}

}  // namespace
}  // namespace fl
