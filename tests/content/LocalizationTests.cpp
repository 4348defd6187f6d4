/*
 * Exercises the token-to-text table: lookup by token in the current language, the clean-up done
 * after parsing, loading from JSON and the shared instance. Several tests write entries straight
 * into Data() and then run Initialize, OnParsed or neither, so that one stage is seen at a time.
 * The translations of an entry are columns, Russian first and English second. A LogCapture that is
 * alive during a call collects what it reports, and the tests count those lines as part of the
 * contract.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "content/ContentFolder.h"
#include "content/Localization.h"
#include "platform/io/LogCapture.h"
#include "platform/io/TempFolder.h"

namespace fl::test {
namespace {

// The entries stay exactly as given: neither Initialize nor OnParsed runs here, so a caller picks
// the step it wants to observe.
Localization WithEntries(std::vector<LocalizationData> entries) {
    Localization localization;
    localization.Data() = std::move(entries);
    return localization;
}

TEST(Localization, GetFindsTheFirstMatchInTheCurrentLanguageIgnoringCase) {
    // The two tokens differ only in case, so both match a lookup. The texts "second" must not
    // appear, because the search stops at the first match in list order.
    auto localization = WithEntries({{"music", {"Музыка", "Music"}}, {"MUSIC", {"second", "second"}}});
    localization.Initialize();
    EXPECT_EQ(localization.GetLanguage(), Language::En);
    EXPECT_EQ(localization.Get("MUSIC"), "Music");
    EXPECT_EQ(localization.Get("music"), "Music");
    localization.SetLanguage(Language::Ru);
    EXPECT_EQ(localization.Get("Music"), "Музыка");
}

TEST(Localization, GetFallsBackToTheTokenWhenThereIsNoText) {
    auto localization = WithEntries({{"short", {"only russian"}}});
    EXPECT_EQ(localization.Get("ABSENT_TOKEN"), "ABSENT_TOKEN");
    // An entry without a column for the language, and the None language, read as the token.
    EXPECT_EQ(localization.Get("SHORT"), "SHORT");
    // The language None has no column at all, so even an entry that has text answers with the
    // token, in the caller's own spelling.
    localization.SetLanguage(Language::None);
    EXPECT_EQ(localization.Get("short"), "short");
    localization.SetLanguage(Language::Ru);
    EXPECT_EQ(localization.Get("short"), "only russian");
}

TEST(Localization, OnParsedNormalisesEntriesAndAppendsTheOtherTables) {
    // Each entry has a different number of columns. OnParsed lower-cases the token, pads to two
    // columns and puts the token in blank ones: Hello with one column ends as "Привет", "hello".
    // The entry without columns is the exception and gets two blanks. A third column is kept.
    auto localization = WithEntries({
        {"Hello", {"Привет"}},
        {"empty", {}},
        {"Blank", {"", "Blank text"}},
        {"Wide", {"a", "b", "c"}},
    });
    localization.ExpData() = {{"EXP3", {"", "K"}}};
    localization.TutorialData() = {{"Tutorial_Step", {}}};
    LogCapture log;
    localization.OnParsed();
    EXPECT_TRUE(log.Entries().empty());

    const auto& data = localization.Data();
    // Four entries of its own, then one from ExpData and one from TutorialData, in that order.
    ASSERT_EQ(data.size(), 6u);
    EXPECT_EQ(data[0].Token, "hello");
    EXPECT_EQ(data[0].Translations, (std::vector<std::string>{"Привет", "hello"}));
    EXPECT_EQ(data[1].Token, "empty");
    EXPECT_EQ(data[1].Translations, (std::vector<std::string>{"", ""}));
    EXPECT_EQ(data[2].Translations, (std::vector<std::string>{"blank", "Blank text"}));
    EXPECT_EQ(data[3].Translations, (std::vector<std::string>{"a", "b", "c"}));
    // Appended as they are: no lower-casing, no padding.
    EXPECT_EQ(data[4].Token, "EXP3");
    EXPECT_EQ(data[4].Translations, (std::vector<std::string>{"", "K"}));
    EXPECT_EQ(data[5].Token, "Tutorial_Step");
    EXPECT_TRUE(data[5].Translations.empty());

    localization.SetLanguage(Language::En);
    EXPECT_EQ(localization.Get("HELLO"), "hello");
    // The appended token is still "EXP3", so this lookup works only because Get ignores case on
    // the stored side as well.
    EXPECT_EQ(localization.Get("exp3"), "K");
}

TEST(Localization, OnParsedWarnsOnceForEachDuplicateAndLeavesItUntouched) {
    // All three tokens become "title" once lower-cased. The first one counts as the original,
    // which leaves two duplicates and so two warnings.
    auto localization = WithEntries({{"Title", {"a", "b"}}, {"TITLE", {"c"}}, {"title", {}}});
    LogCapture log;
    localization.OnParsed();
    ASSERT_EQ(log.Count(LogLevel::Warning), 2u);
    EXPECT_EQ(log.Entries()[0].text, "\"title\" token already exists in localization");
    const auto& data = localization.Data();
    EXPECT_EQ(data[1].Token, "title");
    // A duplicate has its token lower-cased but its columns are not padded: {"c"} keeps one column
    // instead of gaining a second. It also stays in the list, where the first match hides it from
    // Get.
    EXPECT_EQ(data[1].Translations, (std::vector<std::string>{"c"}));
    EXPECT_TRUE(data[2].Translations.empty());
    EXPECT_EQ(localization.Get("TITLE"), "b");
}

TEST(Localization, ShippedTablesTranslateEveryTokenTheGameAsksFor) {
    LogCapture log;
    auto localization = Localization::Load(ContentFolder::PathOf(Localization::RESOURCE_PATH));
    ASSERT_NE(localization, nullptr);
    // The streamed text is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().text;
    const char* tokens[] = {"PRIVACY_TITLE",     "PRIVACY_TEXT",       "TERMS_BUTTON_TEXT",
                            "PRIVACY_BUTTON_TEXT", "NOCONNECTION_TITLE", "NOCONNECTION_TEXT",
                            "NOCONNECTION_BUTTON_TEXT", "MUSIC",        "SOUND",
                            "NOTIFICATIONS",     "RATE_GAMES",         "PURCHASES",
                            "TASK_LIST",         "DD",                 "HH",
                            "MM",                "SS",                 "exp3"};
    for (Language language : {Language::Ru, Language::En}) {
        localization->SetLanguage(language);
        for (const char* token : tokens) {
            const std::string text = localization->Get(token);
            EXPECT_FALSE(text.empty()) << token;
            // Get returns the token itself when it finds no entry, so equal strings here mean that
            // the token is absent from the tables.
            EXPECT_NE(text, token) << token << " in " << EnumName(language);
        }
    }
}

TEST(Localization, BrokenFilesAreOneLineAndLoadingGoesOn) {
    TempFolder folder;
    // Three ways to get no table at all: a file that is absent, JSON that is cut off, and valid
    // JSON whose root is not an object. Each gives a null result and one error.
    TempFolder::WriteFile(folder / "bad.json", "{\"_localizationData\": [");
    TempFolder::WriteFile(folder / "array.json", "[]");
    // The root is fine but two of the three elements are not: a bare number, and a Token that is a
    // number. They cost one error each, and the first entry still loads.
    TempFolder::WriteFile(folder / "entry.json",
                          R"({"_localizationData": [{"Token": "ok", "Translations": ["ок", "ok!"]}, 7,
                              {"Token": 3}], "_language": "En"})");
    LogCapture log;
    EXPECT_EQ(Localization::Load(folder / "missing.json"), nullptr);
    EXPECT_EQ(Localization::Load(folder / "bad.json"), nullptr);
    EXPECT_EQ(Localization::Load(folder / "array.json"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 3u);
    EXPECT_TRUE(log.Contains("missing.json"));
    EXPECT_TRUE(log.Contains("array.json"));

    log.Clear();
    auto partial = Localization::Load(folder / "entry.json");
    ASSERT_NE(partial, nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    for (const auto& entry : log.Entries()) EXPECT_NE(entry.text.find("entry.json"), std::string::npos) << entry.text;
    EXPECT_EQ(partial->Get("OK"), "ok!");
}

TEST(Localization, InstanceLoadsTheShippedTablesOnce) {
    // Clearing the override first makes Instance() fall back to the shipped tables, whatever an
    // earlier test installed.
    Localization::SetInstance(nullptr);
    Localization& first = Localization::Instance();
    EXPECT_EQ(&Localization::Instance(), &first);
    EXPECT_EQ(first.Get("MUSIC"), "Music");

    Localization mine;
    Localization::SetInstance(&mine);
    EXPECT_EQ(&Localization::Instance(), &mine);
    // The installed object is a local, so the shared pointer is cleared before it goes out of
    // scope.
    Localization::SetInstance(nullptr);
}

}  // namespace
}  // namespace fl::test
