/*
 * Starts the real game on a temporary copy of the shipped content, with a save for a chosen level
 * written just before it starts, and checks that the game takes that save as its own. Refusal has
 * two stages: Check looks at the level and the settings alone, while Write has the container and
 * can tell whether the level exists. What reached the disk is then read back through a second
 * store, apart from the running game.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "camera/GameCamera.h"
#include "content/ContentFolder.h"
#include "content/ProjectSettings.h"
#include "core/GameFlags.h"
#include "core/GameSystem.h"
#include "core/LevelSystem.h"
#include "game/GameBootstrap.h"
#include "params/GameParam.h"
#include "params/GameParamFactory.h"
#include "platform/device/RecordingUrlOpener.h"
#include "platform/io/FilePreferenceStore.h"
#include "platform/io/Json.h"
#include "platform/io/TempFolder.h"
#include "save/SaveSystem.h"
#include "save/Snapshot.h"
#include "sim/ReturningPlayerSave.h"
#include "support/EngineFixture.h"

namespace fl::test {
namespace {

// The do-while makes the macro a single statement, and the locals evaluate each argument once. The
// arguments must not use variables called a or e, because those names would mean the macro's own
// locals.
#define EXPECT_VECTOR_NEAR(actual, expected)            \
    do {                                                \
        const Vector3 a = (actual), e = (expected);     \
        EXPECT_NEAR(a.x, e.x, 1e-3f);                   \
        EXPECT_NEAR(a.y, e.y, 1e-3f);                   \
        EXPECT_NEAR(a.z, e.z, 1e-3f);                   \
    } while (false)

// The shipped content plus a level 3 of its own, with the scene's level parent moved and turned so
// that a camera pose taken from the template alone would be wrong.
class ReturningPlayerTest : public EngineFixture {
protected:
    // The order matters: the level and the scene are written into the copy first, then the root is
    // pointed at it, and only then are the settings loaded, since they are read from the current
    // root.
    ReturningPlayerTest() {
        std::filesystem::copy(ContentFolder::Root(), content.Path(), std::filesystem::copy_options::recursive);
        std::filesystem::create_directories(content / "levels");
        TempFolder::WriteFile(content / "levels/Level03.json", R"({
          "name": "Level3",
          "components": [{"type": "LevelView", "_id": 3, "_cameraPoint": {"path": "CameraPoint"}}],
          "children": [{"name": "CameraPoint", "position": [1, 9, -7], "rotation": [40, 20, 0]}]
        })");
        auto scene = ReadJsonFile(content / "scenes/Game.json");
        EXPECT_TRUE(scene.has_value());
        for (auto& child : (*scene)["children"]) {
            if (child.value("name", "") == "SceneData") {
                child["position"] = {5, 0, 2};
                child["rotation"] = {0, 90, 0};
            }
        }
        TempFolder::WriteFile(content / "scenes/Game.json", scene->dump());
        ContentFolder::SetRoot(content.Path());
        settings = ProjectSettings::LoadFromContent();
    }
    // The game goes down while the root still points at its content. Resetting the root afterwards
    // keeps later tests from reading this test's temporary folder.
    ~ReturningPlayerTest() override {
        game.reset();
        ContentFolder::SetRoot({});
    }

    // As the runner does it: the settings check, then the save written just before start-up.
    // The reason it was not written, or empty.
    std::string StartOn(int level) {
        EXPECT_EQ(ReturningPlayerSave::Check(level, *settings), "");
        game = std::make_unique<GameBootstrap>(runtime, *store, &urls);
        EXPECT_TRUE(game->LoadContent());
        std::string error;
        // The callback runs inside Start, once the container exists but before the save is read. A
        // refused write leaves its reason in error and does not stop the start: the game then
        // comes up without a save.
        EXPECT_TRUE(game->Start(*settings, [&](Container& container) {
            if (ReturningPlayerSave::Write(*store, level, container, error)) error.clear();
        }));
        return error;
    }
    Container& container() { return game->GetContainer(); }

    // Declared before store, whose initializer builds its path from data; members are initialized
    // in the order they are declared.
    TempFolder content;
    TempFolder data;
    std::unique_ptr<FilePreferenceStore> store = std::make_unique<FilePreferenceStore>(data / "prefs.json");
    RecordingUrlOpener urls;
    std::unique_ptr<ProjectSettings> settings;
    std::unique_ptr<GameBootstrap> game;
};

TEST_F(ReturningPlayerTest, TheGameReadsTheSaveBackAsThatLevelWithTheTutorialDoneAndTheCameraOnTheLevel) {
    store->SetString("IsAppRated", "1");  // a store given with --prefs keeps its other keys
    ASSERT_EQ(StartOn(3), "");
    EXPECT_EQ(container().Resolve<GameSystem>().Level(), 3);
    const LevelView* level = container().Resolve<LevelSystem>().CurrentLevel();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->Id(), 3);
    EXPECT_TRUE(container().Resolve<GameFlags>().Has(GameFlag::TutorialFinished));
    // Everything else starts as for a new player.
    const auto* soft = container().Resolve<GameParamFactory>().GetParam<GameSystem>(GameParamType::Soft);
    ASSERT_NE(soft, nullptr);
    EXPECT_FLOAT_EQ(soft->Value(), 100.f);
    EXPECT_EQ(store->GetString("IsAppRated"), "1");

    // The stored pose, restored at the first session, is the level's camera point in the scene.
    const GameCamera& camera = container().Resolve<GameCamera>();
    ASSERT_NE(level->CameraPoint(), nullptr);
    EXPECT_VECTOR_NEAR(camera.SavePosition(), level->CameraPoint()->Position());
    EXPECT_VECTOR_NEAR(camera.SaveRotation(), level->CameraPoint()->EulerAngles());
    // Worked out by hand, so a mistake in the transforms cannot hide in both sides: a quarter turn
    // about y takes (1, 9, -7) to (-7, 9, -1), and the parent's (5, 0, 2) makes that (-2, 9, 1).
    EXPECT_VECTOR_NEAR(camera.SavePosition(), (Vector3{5 - 7, 9, 2 - 1}));  // turned a quarter about y

    // The save reached the file, in the game's own format.
    FilePreferenceStore reopened(data / "prefs.json");
    const auto text = reopened.GetString(SaveSystem::KEY);
    ASSERT_TRUE(text.has_value());
    std::string error;
    const auto snapshot = Snapshot::FromJson(*text, error);
    ASSERT_TRUE(snapshot.has_value()) << error;
    // The level is the only parameter in the save, which is why the soft currency above still has
    // its starting value.
    ASSERT_EQ(snapshot->GameData.Params.size(), 1u);
    EXPECT_EQ(snapshot->GameData.Params[0].Type, GameParamType::Level);
    EXPECT_EQ(snapshot->GameData.Params[0].Value, 3.f);
    EXPECT_EQ(snapshot->FlagData.Flags, std::vector<GameFlag>{GameFlag::TutorialFinished});
}

TEST_F(ReturningPlayerTest, ALevelTheGameWouldNotStartOnIsRefusedAndNothingIsWritten) {
    // Level 40 passes Check inside StartOn, and the refusal comes from Write. With no save stored,
    // the game starts on level 1.
    EXPECT_EQ(StartOn(40), "--level 40: the content has no level 40");
    EXPECT_FALSE(store->HasKey(SaveSystem::KEY));
    EXPECT_EQ(container().Resolve<GameSystem>().Level(), 1);

    // Each copy changes a single flag, so each refusal has one cause. Level 3 does exist here; the
    // settings alone rule it out.
    ProjectSettings devBuild = *settings;
    devBuild.DevBuild = true;
    EXPECT_EQ(ReturningPlayerSave::Check(3, devBuild), "--level 3: a developer build plays level 6 whatever the save says");
    ProjectSettings clearSaves = *settings;
    clearSaves.ClearSaves = true;
    EXPECT_EQ(ReturningPlayerSave::Check(3, clearSaves), "--level 3: ClearSaves erases the save at start-up");
}

}  // namespace
}  // namespace fl::test
