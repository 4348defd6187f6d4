#include <gtest/gtest.h>

#include <fstream>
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

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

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
    EXPECT_EQ(ContentImport::FirstDifference(*assets, ContentFolder::Root()), std::nullopt);
    EXPECT_TRUE(log.Entries().empty());
}

TEST(ContentImport, AChangedPriceReachesTheGameAfterReimport) {
    TempFolder folder;
    std::filesystem::copy(ShippedTables(), folder / "tables", std::filesystem::copy_options::recursive);
    Replace(folder / "tables/balance/Points.tsv", "BuyPoint\t1\tSoft\t50", "BuyPoint\t1\tSoft\t75");
    auto assets = ContentImport::ImportTables(folder / "tables");
    ASSERT_TRUE(assets.has_value());
    ASSERT_TRUE(ContentImport::WriteAssets(*assets, folder / "content"));

    GameBalanceConfigs balances;
    ASSERT_TRUE(balances.LoadFromFile(folder / "content" / GameBalanceConfigs::RESOURCE_PATH));
    balances.SetDefaultBalance();
    const BalanceConfig& balance = balances.DefaultBalance();
    const auto buy = std::find_if(balance.Points.begin(), balance.Points.end(),
                                  [](const BasePointConfig& point) { return point.Type == PointType::BuyPoint; });
    ASSERT_NE(buy, balance.Points.end());
    EXPECT_FLOAT_EQ(buy->Prices.at(0).Prices.at(0).BaseValue, 75.f);

    // The committed assets no longer match these tables, and the check says where.
    auto difference = ContentImport::FirstDifference(*assets, ContentFolder::Root());
    ASSERT_TRUE(difference.has_value());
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
        localization->SetLanguage(language);
        for (const char* token : tokens) {
            const std::string text = localization->Get(token);
            EXPECT_FALSE(text.empty()) << token;
            EXPECT_NE(text, token) << token << " has no translation";  // a missing one reads as the token
        }
    }
    localization->SetLanguage(Language::En);
    EXPECT_EQ(localization->Get("MUSIC"), "Music");
}

TEST(ContentImport, MissingWorkbookFoldersAreOneLineEachAndNothingIsImported) {
    TempFolder folder;
    LogCapture log;
    EXPECT_EQ(ContentImport::ImportTables(folder / "nowhere"), std::nullopt);
    ASSERT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains("nowhere/balance: no such tables folder"));
    EXPECT_TRUE(log.Contains("nowhere/localization: no such tables folder"));
}

TEST(ContentImport, FirstDifferenceNamesThePath) {
    const Json committed = Json::parse(R"({"a": [1, {"b": "x"}], "c": 2})");
    EXPECT_EQ(ContentImport::FirstDifference(committed, committed, ""), std::nullopt);
    EXPECT_EQ(ContentImport::FirstDifference(committed, Json::parse(R"({"a": [1, {"b": "y"}], "c": 2})"), ""),
              "/a/1/b: committed \"x\", imported \"y\"");
    EXPECT_EQ(ContentImport::FirstDifference(committed, Json::parse(R"({"a": [1], "c": 2})"), ""),
              "/a: committed 2 entries, imported 1");
    EXPECT_EQ(ContentImport::FirstDifference(committed, Json::parse(R"({"a": [1, {"b": "x"}]})"), ""),
              "/c: not in the import");
    EXPECT_EQ(ContentImport::FirstDifference(committed, Json::parse(R"({"a": [1, {"b": "x"}], "c": 2.0})"), ""),
              std::nullopt);
}

}  // namespace
}  // namespace fl::test
