/*
 * Checks three kinds of content and settings: the sprite catalogue, the project settings and the
 * player's own switches. The first two are read from JSON, both from files written into a
 * temporary folder and from the shipped ones, and the captured log shows how much damage a bad
 * value does. The player's switches have no file here: a counting saver and two event handlers
 * record in which order storing, saving and notifying happen.
 */
#include <gtest/gtest.h>

#include "content/ContentFolder.h"
#include "content/GameResources.h"
#include "content/GameSettings.h"
#include "content/ProjectSettings.h"
#include "platform/io/LogCapture.h"
#include "platform/io/TempFolder.h"

namespace fl::test {
namespace {

// Unnamed is left out of the name table below on purpose, to show what a lookup does with a value
// that has no name.
enum class Currency { Soft = 1, Hard = 2, Unnamed = 9 };

}  // namespace
}  // namespace fl::test

// This stands at global scope with a qualified name, which is why the namespaces are closed above
// and reopened below.
FL_ENUM_NAMES(fl::test::Currency, {1, "Soft"}, {2, "Hard"});

namespace fl::test {
namespace {

TEST(GameResources, FindsSpritesByNameAndByEnumerationValue) {
    TempFolder folder;
    // Two entries are called Soft and only their textures tell them apart; the first one has to
    // win. The name "7" is there for the lookup by plain number.
    TempFolder::WriteFile(folder / "Sprites.json", R"({
      "_placeholder": {"name": "Missing", "texture": "ui"},
      "_sprites": [
        {"name": "Soft", "texture": "ui", "rect": {"x": 64, "y": 0, "width": 32, "height": 16},
         "pivot": [0, 1], "pixelsPerUnit": 50},
        {"name": "Soft", "texture": "other"},
        {"name": "7", "texture": "icons"}
      ]})");
    LogCapture log;
    auto resources = GameResources::Load(folder / "Sprites.json");
    ASSERT_NE(resources, nullptr);
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().text;

    const Sprite* soft = resources->GetSprite(Currency::Soft);
    ASSERT_NE(soft, nullptr);
    EXPECT_EQ(soft->name, "Soft");
    EXPECT_EQ(soft->texture->name, "ui");
    EXPECT_EQ(soft->rect.x, 64.f);
    EXPECT_EQ(soft->rect.height, 16.f);
    EXPECT_EQ(soft->pivot.y, 1.f);
    EXPECT_EQ(soft->pixelsPerUnit, 50.f);
    // Sprites of one texture share it.
    EXPECT_EQ(soft->texture, resources->Placeholder()->texture);
    // A plain integer is looked up by its digits, so 7 finds the sprite named "7".
    EXPECT_EQ(resources->GetSprite(7)->texture->name, "icons");
    EXPECT_EQ(resources->GetSprite("Hard")->name, "Missing");
    // The value 9 has no registered name and no sprite matches it, so it ends at the placeholder,
    // like an unknown string.
    EXPECT_EQ(resources->GetSprite(Currency::Unnamed)->name, "Missing");

    // Without a placeholder an unknown name gives null, so callers have to be ready for it.
    resources->SetPlaceholder(std::nullopt);
    EXPECT_EQ(resources->GetSprite("Hard"), nullptr);
}

TEST(GameResources, BrokenEntriesAreOneLineEachAndSkipped) {
    TempFolder folder;
    // An entry with only a name is complete. The number and the entry without a name are reported
    // and dropped. The bad rect is reported too, but its sprite stays with x at 0, so three errors
    // leave two sprites.
    TempFolder::WriteFile(folder / "Sprites.json", R"({
      "_sprites": [
        {"name": "Soft"},
        42,
        {"texture": "ui"},
        {"name": "Hard", "rect": {"x": "left"}}
      ]})");
    // Here the list itself has the wrong type. That costs one error and gives an empty catalogue,
    // whereas a missing file gives no catalogue at all.
    TempFolder::WriteFile(folder / "List.json", R"({"_sprites": {"name": "Soft"}})");
    LogCapture log;
    auto resources = GameResources::Load(folder / "Sprites.json");
    ASSERT_NE(resources, nullptr);
    ASSERT_EQ(log.Count(LogLevel::Error), 3u);
    EXPECT_TRUE(log.Contains("_sprites[1]"));
    EXPECT_TRUE(log.Contains("_sprites[2]"));
    EXPECT_TRUE(log.Contains("_sprites[3]"));
    ASSERT_EQ(resources->Sprites().size(), 2u);
    EXPECT_EQ(resources->GetSprite("Hard")->rect.x, 0.f);
    EXPECT_EQ(resources->GetSprite("Nothing"), nullptr);

    log.Clear();
    auto list = GameResources::Load(folder / "List.json");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(list->Sprites().empty());
    EXPECT_EQ(GameResources::Load(folder / "none.json"), nullptr);
}

TEST(GameResources, ShippedCatalogueHasThePlaceholderAndCurrencyIcons) {
    LogCapture log;
    // The reset forces Instance to load within this test, while the log is being captured.
    GameResources::SetInstance(nullptr);
    GameResources& shipped = GameResources::Instance();
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().text;
    ASSERT_TRUE(shipped.Placeholder().has_value());
    EXPECT_EQ(shipped.GetSprite(Currency::Soft)->name, "Soft");
    EXPECT_EQ(shipped.GetSprite(Currency::Hard)->name, "Hard");
    GameResources::SetInstance(nullptr);
}

TEST(ProjectSettings, ShippedSettingsAreReleaseSwitchesAndLinks) {
    LogCapture log;
    auto settings = ProjectSettings::LoadFromContent();
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().text;
    EXPECT_FALSE(settings->DevBuild);
    EXPECT_FALSE(settings->ClearSaves);
    EXPECT_FALSE(settings->SkipTutorial);
    for (const std::string* link : {&settings->Host, &settings->TermsLink, &settings->PrivacyLink,
                                    &settings->GooglePlayLink}) {
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test.
        EXPECT_EQ(link->rfind("https://", 0), 0u) << *link;
    }
}

TEST(ProjectSettings, BadValuesKeepDefaultsAndAMissingFileGivesDefaults) {
    TempFolder folder;
    // A string is refused for a switch and 2.5 for the delay. Each costs one error that names its
    // field, while the two good values around them are still taken.
    TempFolder::WriteFile(folder / "ProjectSettings.json",
                          R"({"DevBuild": "yes", "SkipTutorial": true, "Host": "https://a.invalid",
                              "InternetCheckConnectionDelay": 2.5})");
    LogCapture log;
    auto settings = ProjectSettings::Load(folder / "ProjectSettings.json");
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains("DevBuild"));
    EXPECT_TRUE(log.Contains("InternetCheckConnectionDelay"));
    EXPECT_FALSE(settings->DevBuild);
    EXPECT_TRUE(settings->SkipTutorial);
    EXPECT_EQ(settings->Host, "https://a.invalid");

    log.Clear();
    // The root points at a folder that does not exist. LoadFromContent still returns an object,
    // filled with defaults, and logs one error.
    ContentFolder::SetRoot(folder / "elsewhere");
    auto defaults = ProjectSettings::LoadFromContent();
    // The root is shared state, so it is put back before the assertions below, one of which can
    // end the test early.
    ContentFolder::SetRoot({});
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    ASSERT_NE(defaults, nullptr);
    EXPECT_FALSE(defaults->ClearSaves);
}

// Stands in for real storage and only counts, so that an event handler can tell whether the save
// has already happened.
class CountingSaver : public ISnapshotSaver {
public:
    void Save() override { ++saves; }
    int saves = 0;
};

TEST(GameSettings, EachSwitchStoresSavesThenRaisesItsEvent) {
    CountingSaver saver;
    GameSettings settings(saver);
    EXPECT_FALSE(settings.IsMuteMusic());
    EXPECT_FALSE(settings.IsMuteSound());
    EXPECT_TRUE(settings.IsDisablePushNotifications());

    std::vector<std::string> seen;
    int owner = 0;
    // Each handler is registered together with the address of its owner. It notes the setting and
    // the save count at the moment it is called, which makes the order visible.
    settings.SoundChangedEvent.Add({&owner, [&] {
                                        seen.push_back("sound music=" + std::to_string(settings.IsMuteMusic()) +
                                                       " saves=" + std::to_string(saver.saves));
                                    }});
    settings.NotificationsEvent.Add({&owner, [&] {
                                         seen.push_back("push=" + std::to_string(settings.IsDisablePushNotifications()) +
                                                        " saves=" + std::to_string(saver.saves));
                                     }});
    settings.MuteMusic(true);
    settings.SetMuteSound(true);
    settings.DisablePushNotifications(false);
    // The first line already reads music=1 and saves=1, so the value is stored and saved before
    // the event is raised. Music and sound share one event, which is why the second line comes
    // from the same handler.
    EXPECT_EQ(seen, (std::vector<std::string>{"sound music=1 saves=1", "sound music=1 saves=2", "push=0 saves=3"}));
    EXPECT_TRUE(settings.MuteSound());
    EXPECT_FALSE(settings.DisablePushNotifications());

    GameSettings copy;
    copy.CopyFrom(settings);
    copy.Save();
    EXPECT_TRUE(copy.IsMuteMusic());
    EXPECT_TRUE(copy.IsMuteSound());
    EXPECT_FALSE(copy.IsDisablePushNotifications());
    // The copy takes the values but neither the saver nor the handlers: its own Save leaves the
    // count at three, and no further event is seen.
    EXPECT_EQ(saver.saves, 3);
    EXPECT_EQ(seen.size(), 3u);
}

}  // namespace
}  // namespace fl::test
