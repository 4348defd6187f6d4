/*
 * Checks the import that turns table files into game assets, from the shipped tables to the values
 * the game loads. Tests that change tables do so on copies in a temporary folder, so the content
 * folder is only read. Most runs pair the import's result with the captured log, and
 * FirstDifference then tells whether the result still equals the committed assets. The shipped
 * tables and committed assets therefore have to be updated together, or several of these tests
 * fail.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>

#include "balance/GameBalanceConfigs.h"
#include "content/ContentFolder.h"
#include "content/ContentImport.h"
#include "content/Localization.h"
#include "platform/io/LogCapture.h"
#include "platform/io/TempFolder.h"

namespace fl::test {
namespace {

std::filesystem::path ShippedTables() { return ContentFolder::Root() / "tables"; }

// Reads in binary so that tabs and line ends arrive unchanged, which the carriage return test
// depends on. A file that cannot be opened gives an empty string.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Changes the first match only. If the text is not found, the assertion leaves before writing, so
// a reworded table row is reported here and not as a wrong price later.
void Replace(const std::filesystem::path& path, const std::string& from, const std::string& to) {
    std::string text = ReadAll(path);
    const auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    TempFolder::WriteFile(path, text);
}

TEST(ContentImport, ShippedTablesImportCleanlyAndMatchTheCommittedAssets) {
    LogCapture log;
    auto assets = ContentImport::ImportTables(ShippedTables());
    ASSERT_TRUE(assets.has_value());
    EXPECT_EQ(assets->problems, 0);
    // No value means no difference: the committed assets are exactly what the tables give.
    EXPECT_EQ(ContentImport::FirstDifference(*assets, ContentFolder::Root()), std::nullopt);
    // The log must be empty at every level, so even a warning about the shipped tables fails the
    // test.
    EXPECT_TRUE(log.Entries().empty());
}

TEST(ContentImport, AChangedPriceReachesTheGameAfterReimport) {
    TempFolder folder;
    std::filesystem::copy(ShippedTables(), folder / "tables", std::filesystem::copy_options::recursive);
    // The tabs separate columns, so the row has to match the shipped sheet exactly. Only the price
    // changes, from 50 to 75.
    Replace(folder / "tables/balance/Points.tsv", "BuyPoint\t1\tSoft\t50", "BuyPoint\t1\tSoft\t75");
    auto assets = ContentImport::ImportTables(folder / "tables");
    ASSERT_TRUE(assets.has_value());
    ASSERT_TRUE(ContentImport::WriteAssets(*assets, folder / "content"));

    GameBalanceConfigs balances;
    ASSERT_TRUE(balances.LoadFromFile(folder / "content" / GameBalanceConfigs::RESOURCE_PATH));
    balances.SetDefaultBalance();
    const BalanceConfig& balance = balances.DefaultBalance();
    // The point is looked up by type, so this part does not depend on the order of rows in the
    // sheet.
    const auto buy = std::find_if(balance.Points.begin(), balance.Points.end(),
                                  [](const BasePointConfig& point) { return point.Type == PointType::BuyPoint; });
    ASSERT_NE(buy, balance.Points.end());
    EXPECT_FLOAT_EQ(buy->Prices.at(0).Prices.at(0).BaseValue, 75.f);

    // The committed assets no longer match these tables, and the check says where.
    auto difference = ContentImport::FirstDifference(*assets, ContentFolder::Root());
    ASSERT_TRUE(difference.has_value());
    // This path does depend on the order: index 3 is the fourth point. Moving that row or changing
    // its price of 50 in the shipped content means changing this text too.
    EXPECT_NE(difference->find("Balance.json: /Points/3/Prices/0/Prices/0/BaseValue: committed 50"), std::string::npos)
        << *difference;
}

TEST(ContentImport, EveryTextTheGameAsksForIsTranslated) {
    auto localization = Localization::Load(ContentFolder::PathOf(Localization::RESOURCE_PATH));
    ASSERT_NE(localization, nullptr);
    const char* tokens[] = {"PRIVACY_TITLE",      "PRIVACY_TEXT", "TERMS_BUTTON_TEXT", "PRIVACY_BUTTON_TEXT",
                            "NOCONNECTION_TITLE", "NOCONNECTION_TEXT", "NOCONNECTION_BUTTON_TEXT", "MUSIC",
                            "SOUND",              "NOTIFICATIONS", "RATE_GAMES", "PURCHASES", "TASK_LIST",
                            "DD",                 "HH", "MM", "SS", "exp3", "exp6", "exp9"};
    for (Language language : {Language::Ru, Language::En}) {
        // Get answers in the language set last, so each token is asked for once in Russian and
        // once in English.
        localization->SetLanguage(language);
        for (const char* token : tokens) {
            const std::string text = localization->Get(token);
            EXPECT_FALSE(text.empty()) << token;
            EXPECT_NE(text, token) << token << " has no translation";  // a missing one reads as the token
        }
    }
    localization->SetLanguage(Language::En);
    // One known text shows that a real English translation comes back, which the checks above
    // cannot tell from some other non-empty text.
    EXPECT_EQ(localization->Get("MUSIC"), "Music");
}

TEST(ContentImport, MissingWorkbookFoldersAreOneLineEachAndNothingIsImported) {
    TempFolder folder;
    LogCapture log;
    EXPECT_EQ(ContentImport::ImportTables(folder / "nowhere"), std::nullopt);
    // Two errors mean that the second folder is still checked after the first is found missing.
    ASSERT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains("nowhere/balance: no such tables folder"));
    EXPECT_TRUE(log.Contains("nowhere/localization: no such tables folder"));
}

class ContentImportCopy : public ::testing::Test {
protected:
    ContentImportCopy() {
        std::filesystem::copy(ShippedTables(), tables, std::filesystem::copy_options::recursive);
    }
    // Must stay declared before the tables path, which is built from it.
    TempFolder folder;
    std::filesystem::path tables = folder / "tables";
};

// A sheet the import reads that is not there would import as an empty list: nothing is imported.
TEST_F(ContentImportCopy, AMissingOrDoubledSheetImportsNothingAndSaysWhich) {
    // A case edits its own copy of the tables and lists pieces of the messages it expects. The
    // error pieces may all belong to one message, while each warning piece stands for a message of
    // its own.
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> change;
        std::vector<std::string> errors;
        std::vector<std::string> warnings;
    };
    const auto levels = [](const std::filesystem::path& root) { return root / "balance/Levels.tsv"; };
    const Case cases[] = {
        {"deleted", [&](const auto& root) { std::filesystem::remove(levels(root)); },
         {"Balance: missing sheet 'Levels'"}, {}},
        {"wrong case", [&](const auto& root) { std::filesystem::rename(levels(root), root / "balance/levels.tsv"); },
         {"missing sheet 'Levels'", "(found 'levels': sheet names are case-sensitive)"}, {"levels.tsv is read by nothing"}},
        {"wrong extension", [&](const auto& root) { std::filesystem::rename(levels(root), root / "balance/Levels.txt"); },
         {"missing sheet 'Levels'"}, {"Levels.txt: not a sheet file (.tsv or .csv); ignored"}},
        {"two formats", [&](const auto& root) { std::filesystem::copy_file(levels(root), root / "balance/Levels.csv"); },
         {"Balance: sheet 'Levels' is given twice, in "}, {}},
        {"texts", [&](const auto& root) { std::filesystem::remove(root / "localization/Exp.tsv"); },
         {"Localization: missing sheet 'Exp'"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path root = folder / c.name;
        // Each case starts from a fresh copy in a folder named after it, so one case's damage
        // cannot reach the next.
        std::filesystem::copy(tables, root, std::filesystem::copy_options::recursive);
        c.change(root);
        // A new capture for each case starts the counts from zero.
        LogCapture log;
        EXPECT_EQ(ContentImport::ImportTables(root), std::nullopt);
        // Exactly one error, even where two pieces are listed: in the "wrong case" entry both must
        // be found while only a single error is logged.
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
        for (const auto& error : c.errors) EXPECT_TRUE(log.Contains(LogLevel::Error, error)) << error;
        EXPECT_EQ(log.Count(LogLevel::Warning), c.warnings.size());
        for (const auto& warning : c.warnings) EXPECT_TRUE(log.Contains(LogLevel::Warning, warning)) << warning;
    }
}

TEST_F(ContentImportCopy, ASheetFileNothingReadsIsAWarning) {
    TempFolder::WriteFile(tables / "balance/Notes.tsv", "Key\tValue\n");
    LogCapture log;
    auto assets = ContentImport::ImportTables(tables);
    ASSERT_TRUE(assets.has_value());
    // The unread sheet counts as a problem but does not stop the import, and the assets still
    // equal the committed ones.
    EXPECT_EQ(assets->problems, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Notes.tsv is read by nothing"));
    EXPECT_EQ(ContentImport::FirstDifference(*assets, ContentFolder::Root()), std::nullopt);
}

// Sheets saved by an editor that ends lines with CR alone import the same.
TEST_F(ContentImportCopy, CarriageReturnLineEndsImportTheSame) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(tables)) {
        if (!entry.is_regular_file()) continue;
        std::string text = ReadAll(entry.path());
        // Leaves no line feed in the file. A reader that splits rows at line feeds alone would see
        // each sheet as one long row.
        std::replace(text.begin(), text.end(), '\n', '\r');
        TempFolder::WriteFile(entry.path(), text);
    }
    LogCapture log;
    auto assets = ContentImport::ImportTables(tables);
    ASSERT_TRUE(assets.has_value());
    EXPECT_EQ(assets->problems, 0);
    EXPECT_EQ(ContentImport::FirstDifference(*assets, ContentFolder::Root()), std::nullopt);
}

// The committed document comes first and the imported one second, and the messages keep that
// order. Paths name object keys and array positions from 0, so /a/1/b is key b of the second entry
// of a.
TEST(ContentImport, FirstDifferenceNamesThePath) {
    const Json committed = Json::parse(R"({"a": [1, {"b": "x"}], "c": 2})");
    EXPECT_EQ(ContentImport::FirstDifference(committed, committed, ""), std::nullopt);
    EXPECT_EQ(ContentImport::FirstDifference(committed, Json::parse(R"({"a": [1, {"b": "y"}], "c": 2})"), ""),
              "/a/1/b: committed \"x\", imported \"y\"");
    // Arrays of different length are reported at the array itself with both sizes, not at the
    // entry that is missing.
    EXPECT_EQ(ContentImport::FirstDifference(committed, Json::parse(R"({"a": [1], "c": 2})"), ""),
              "/a: committed 2 entries, imported 1");
    EXPECT_EQ(ContentImport::FirstDifference(committed, Json::parse(R"({"a": [1, {"b": "x"}]})"), ""),
              "/c: not in the import");
    // Numbers are compared by value, so 2 and 2.0 are no difference.
    EXPECT_EQ(ContentImport::FirstDifference(committed, Json::parse(R"({"a": [1, {"b": "x"}], "c": 2.0})"), ""),
              std::nullopt);
}

}  // namespace
}  // namespace fl::test
