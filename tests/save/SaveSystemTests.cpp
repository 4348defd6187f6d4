/*
 * Checks that saved progress reaches a preference store and comes back from it, with the game's
 * systems wired together in a container. A SaveRun stands for one launch: a test fills a store,
 * builds a run on it, makes the start-up calls in order, advances time with Play and then compares
 * live parameters, flags and camera with the text under SaveSystem::KEY. The store belongs to the
 * test and outlives the run, so a second run on the same file acts as the next launch. The byte
 * counts collected from the Saved event show when a write was announced, which the store's content
 * alone would not.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "balance/GameBalanceConfigs.h"
#include "camera/CameraRig.h"
#include "camera/GameCamera.h"
#include "content/GameSettings.h"
#include "content/ProjectSettings.h"
#include "core/GameFlags.h"
#include "core/GameSystem.h"
#include "core/LevelSystem.h"
#include "core/LoadingSystem.h"
#include "params/GameParam.h"
#include "params/GameParamFactory.h"
#include "params/GameProgressFactory.h"
#include "platform/container/Container.h"
#include "platform/container/MemoryPool.h"
#include "platform/io/FilePreferenceStore.h"
#include "platform/io/MemoryPreferenceStore.h"
#include "platform/io/TempFolder.h"
#include "platform/scene/Destroy.h"
#include "save/SaveSystem.h"
#include "save/Snapshot.h"
#include "support/EngineFixture.h"
#include "tools/ITickableSystem.h"

namespace fl::test {
namespace {

// Fed to the balance as StartSoft, so a run whose soft currency equals it holds the default and
// took nothing from a save. LEVEL_5_SAVE uses 1200 to be told apart from it.
constexpr float START_SOFT = 50.f;

// One run of the game's saved state on a store: the systems bound as the installers bind them,
// the start-up calls of the loading steps, and frames of the ticking systems.
class SaveRun {
public:
    // The store must outlive the run, because the systems write to it and the tests read it
    // afterwards. ClearSaves is set before anything is bound, so the systems find the final value
    // whenever they first look. A gtest ASSERT cannot be used in a constructor, hence the EXPECT:
    // a balance that fails to load is reported, but the set-up goes on.
    explicit SaveRun(IPreferenceStore& store, bool clearSaves = false) {
        settings.ClearSaves = clearSaves;
        EXPECT_TRUE(balance.LoadFromJson({{"StartSoft", START_SOFT}, {"MaxLevels", 20}}, "save balance"));
        balance.SetDefaultBalance();
        container.BindInstance(container);
        container.BindInstance(settings);
        container.BindInstance(balance);
        container.BindInstance(flags);
        container.BindInstance(store);
        BindMemoryPool<GameParam>(container, 100);
        BindMemoryPool<GameProgress>(container, 100);
        container.Bind<LoadingSystem>().NonLazy();
        // Before GameSystem: the container destroys in reverse order and GameSystem's destructor
        // still unsubscribes from the level system.
        container.Bind<LevelSystem>().NonLazy();
        container.Bind<GameSystem>().NonLazy();
        container.Bind<SaveSystem>().WithInterfaces<ISnapshotSaver>().NonLazy();
        container.Bind<GameProgressFactory>().WithInterfaces<ITickableSystem>().NonLazy();
        container.Bind<GameParamFactory>().NonLazy();
        container.Bind<GameSettings>().NonLazy();
        // Systems are resolved after this point, once their bindings are in place. The camera is
        // bound later by AddCamera, which the tests call before the start-up calls.
        container.FinishInstall();
        game = &container.Resolve<GameSystem>();
        save = &container.Resolve<SaveSystem>();
        params = &container.Resolve<GameParamFactory>();
        // Subscribed before any start-up call, so a save made by Load itself is recorded too.
        save->Saved.Add(this, [this](size_t bytes) { saved.push_back(bytes); });
    }

    // The camera object of the game scene, bound as the scene installer binds it.
    GameCamera& AddCamera(Scene& scene) {
        GameObject& rig = LoadCameraRig(scene);
        container.InjectTree(rig);
        GameCamera& camera = *rig.GetComponent<GameCamera>();
        container.BindInstance(camera);
        return camera;
    }

    // Start-up: default parameters, the snapshot and its timer, then the save read.
    void Start() {
        game->Init();
        save->Init();
        save->Load();
    }

    // Runs whole frames of delta seconds. The 1e-4 margin absorbs the rounding error that builds
    // up as 0.1f is added again and again, which could otherwise let in one frame too many. The
    // counter starts at zero in each call, but the ticked systems keep their own time, so
    // consecutive calls add up.
    void Play(float seconds, float delta = 0.1f) {
        for (float played = 0.f; played < seconds - 1e-4f; played += delta) {
            for (ITickableSystem* system : container.ResolveAll<ITickableSystem>())
                system->Tick(delta);
        }
    }

    float Param(GameParamType type) const { return params->GetParamValue<GameSystem>(type); }

    // Members are destroyed in reverse order. With the container declared after the settings,
    // balance and flags, its systems go first, while the objects bound into it still exist.
    ProjectSettings settings;
    GameBalanceConfigs balance;
    GameFlags flags;
    Container container;
    // Filled at the end of the constructor; the container owns the systems, so these pointers must
    // not be used beyond the run.
    GameSystem* game = nullptr;
    SaveSystem* save = nullptr;
    GameParamFactory* params = nullptr;
    // One entry for each Saved announcement, in order, with the byte count it carried.
    std::vector<size_t> saved;
};

// Builds the text of an earlier save through Snapshot itself, so it follows the current layout.
// The bought point goes into each such save, which lets a test see that points are dropped
// together with the parameters.
std::string StoredText(const std::vector<GameParamsData>& params, const std::vector<GameFlag>& flags,
                       CameraData camera = {}) {
    Snapshot snapshot;
    snapshot.GameData.Params = params;
    snapshot.PointsData.Points = {{5, 0, 1, PointType::BuyPoint, 30, true}};
    snapshot.FlagData.Flags = flags;
    snapshot.CameraData = camera;
    return snapshot.ToJson();
}

// Parses what the store holds now. ASSERT works only in functions returning void, so problems are
// recorded with EXPECT and the caller continues with an empty Snapshot.
Snapshot ReadBack(const IPreferenceStore& store) {
    const std::optional<std::string> text = store.GetString(SaveSystem::KEY);
    EXPECT_TRUE(text.has_value());
    std::string error;
    std::optional<Snapshot> snapshot = Snapshot::FromJson(text.value_or(""), error);
    EXPECT_TRUE(snapshot.has_value()) << error;
    return snapshot.value_or(Snapshot{});
}

// Reduces parameters to pairs that compare with ==. The stored order is kept and the tests index
// by it: 1 is Level, 2 is Soft.
std::vector<std::pair<GameParamType, float>> ParamsOf(const Snapshot& snapshot) {
    std::vector<std::pair<GameParamType, float>> result;
    for (const auto& param : snapshot.GameData.Params)
        result.emplace_back(param.Type, param.Value);
    return result;
}

// Lacks CapacityLevel, which a live save writes as its fifth entry, so loading it also covers a
// save with fewer parameters than the game has. Level, Soft and Hard differ from their defaults of
// 1, 50 and 0.
const std::vector<GameParamsData> LEVEL_5_SAVE = {{GameParamType::DailyQuestsRewardReceived, 0.f},
                                                  {GameParamType::Level, 5.f},
                                                  {GameParamType::Soft, 1200.f},
                                                  {GameParamType::Hard, 3.f}};

using SaveSystemTest = EngineFixture;

// With no save present, start-up must leave the store untouched; the first write waits for the
// timer.
TEST_F(SaveSystemTest, FirstStartReadsNothingAndAutosavesEveryThreeSecondsOfPlay) {
    MemoryPreferenceStore store;
    SaveRun run(store);
    run.Start();
    EXPECT_EQ(run.game->Level(), 1);
    EXPECT_EQ(run.Param(GameParamType::Soft), START_SOFT);
    EXPECT_FALSE(store.HasKey(SaveSystem::KEY));

    // 29 ticks stay short of three seconds, and the two ticks of the next call bring the total to
    // 3.1, just past it.
    run.Play(2.9f);
    EXPECT_TRUE(run.saved.empty());
    run.Play(0.2f);
    ASSERT_EQ(run.saved.size(), 1u);
    // The announced number is the length of the stored text.
    EXPECT_EQ(run.saved[0], store.GetString(SaveSystem::KEY)->size());
    const Snapshot first = ReadBack(store);
    // Compares the whole list with its order, so adding or moving a GameSystem parameter changes
    // this expectation and possibly the indices used elsewhere.
    EXPECT_EQ(ParamsOf(first),
              (std::vector<std::pair<GameParamType, float>>{{GameParamType::DailyQuestsRewardReceived, 0.f},
                                                            {GameParamType::Level, 1.f},
                                                            {GameParamType::Soft, START_SOFT},
                                                            {GameParamType::Hard, 0.f},
                                                            {GameParamType::CapacityLevel, 0.f}}));
    EXPECT_TRUE(first.PointsData.Points.empty());
    EXPECT_TRUE(first.FlagData.Flags.empty());

    // Looped: the live state goes out again three seconds later.
    run.game->AddCurrency(GameParamType::Soft, 7.f);
    run.Play(3.1f);
    ASSERT_EQ(run.saved.size(), 2u);
    EXPECT_EQ(ParamsOf(ReadBack(store))[2].second, START_SOFT + 7.f);
}

// The start-up calls are spelled out instead of using Start, because the subscription has to fall
// between them: after game->Init, so that setting the defaults is not counted, and before Load,
// whose update is the one expected.
TEST_F(SaveSystemTest, SaveFromAfterTheTutorialRestoresFlagsAndParameters) {
    MemoryPreferenceStore store;
    std::vector<GameParamsData> stored = LEVEL_5_SAVE;
    stored.push_back({GameParamType::Speed, 9.f});  // no such GameSystem parameter: skipped
    // The flag is stored twice and also set in the run beforehand, yet must be listed once after
    // loading.
    const std::string text = StoredText(stored, {GameFlag::TutorialFinished, GameFlag::TutorialFinished});
    store.SetString(std::string(SaveSystem::KEY), text);

    SaveRun run(store);
    run.flags.Set(GameFlag::TutorialFinished);
    run.game->Init();
    int softUpdates = 0;
    run.params->GetParam<GameSystem>(GameParamType::Soft)->UpdatedEvent.Add(&run, [&] { ++softUpdates; });
    run.save->Init();
    run.save->Load();

    EXPECT_EQ(run.game->Level(), 5);
    EXPECT_EQ(run.Param(GameParamType::Soft), 1200.f);
    EXPECT_EQ(run.Param(GameParamType::Hard), 3.f);
    EXPECT_EQ(softUpdates, 1);  // the displays refresh
    EXPECT_EQ(run.params->GetParam<GameSystem>(GameParamType::Speed), nullptr);
    EXPECT_EQ(run.flags.GetAllFlags(), std::vector<GameFlag>{GameFlag::TutorialFinished});
    // Reading writes nothing.
    EXPECT_TRUE(run.saved.empty());
    EXPECT_EQ(store.GetString(SaveSystem::KEY), text);
}

// The save lacks TutorialFinished, so level 5 and 1200 soft give way to 1 and 50. No Play is
// called, which means the single save comes from Load and not from the timer; the store does not
// keep the abandoned progress until the first autosave.
TEST_F(SaveSystemTest, SaveFromBeforeTheEndOfTheTutorialStartsOverAndIsRewrittenAtOnce) {
    MemoryPreferenceStore store;
    store.SetString(std::string(SaveSystem::KEY), StoredText(LEVEL_5_SAVE, {}));
    SaveRun run(store);
    run.Start();

    EXPECT_EQ(run.game->Level(), 1);
    EXPECT_EQ(run.Param(GameParamType::Soft), START_SOFT);
    ASSERT_EQ(run.saved.size(), 1u);
    const Snapshot rewritten = ReadBack(store);
    EXPECT_EQ(ParamsOf(rewritten)[1], std::make_pair(GameParamType::Level, 1.f));
    EXPECT_EQ(ParamsOf(rewritten)[2], std::make_pair(GameParamType::Soft, START_SOFT));
    EXPECT_TRUE(rewritten.PointsData.Points.empty());
}

// The SaveSystem calls that deal with the stored save while loading. Each gets a fresh store and
// run, since what one erases would be gone for the next.
enum class Stage { Load, LateLoadData, LateLoadCamera };

// Both Init calls come first, as in Start. Just one stage follows, so an erased store is that
// stage's own doing.
void RunStage(SaveRun& run, Stage stage) {
    run.game->Init();
    run.save->Init();
    switch (stage) {
        case Stage::Load:
            run.save->Load();
            break;
        case Stage::LateLoadData:
            run.save->LateLoadData();
            break;
        case Stage::LateLoadCamera:
            run.save->LateLoadCamera();
            break;
    }
}

// The outer document is valid JSON but the text inside _gameDataStr is not, so the failure appears
// at the second level of parsing. LateLoadCamera must reject the save as well, although the broken
// section is not the camera's.
TEST_F(SaveSystemTest, UnreadableSaveIsReportedAndTheWholeStoreErasedAtEveryStage) {
    for (Stage stage : {Stage::Load, Stage::LateLoadData, Stage::LateLoadCamera}) {
        SCOPED_TRACE(static_cast<int>(stage));
        // The fixture's log lasts through all passes; clearing it makes the count of one warning
        // apply to the current stage.
        log.Clear();
        MemoryPreferenceStore store;
        store.SetString(std::string(SaveSystem::KEY), R"({"CameraData":{},"_gameDataStr":"{broken)");
        // An unrelated key, there to show that the erase covers more than SaveSystem::KEY.
        store.SetString("IsAppRated", "");
        SaveRun run(store);
        GameCamera& camera = run.AddCamera(scene());
        const Vector3 before = camera.GetVirtualCamera()->GetTransform().Position();
        RunStage(run, stage);

        EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "(0004) Error. Load preview save. "));
        EXPECT_TRUE(store.All().empty());
        // The erase is announced like a save, with 0 bytes.
        EXPECT_EQ(run.saved, std::vector<size_t>{0});
        // The game goes on as new.
        EXPECT_EQ(run.game->Level(), 1);
        EXPECT_EQ(run.Param(GameParamType::Soft), START_SOFT);
        EXPECT_EQ(camera.GetVirtualCamera()->GetTransform().Position(), before);
        // The scene belongs to the fixture and outlives the pass, so this camera is removed before
        // the next pass adds its own.
        Destroy(camera.GetGameObject());
    }
}

// The stored save is readable and has the tutorial finished, so only ClearSaves stands in the way
// of restoring it. The pose at (7, 7, 7) would show in the camera if it were read after all.
TEST_F(SaveSystemTest, ClearSavesErasesTheStoreAtEveryStageInsteadOfReadingIt) {
    for (Stage stage : {Stage::Load, Stage::LateLoadData, Stage::LateLoadCamera}) {
        SCOPED_TRACE(static_cast<int>(stage));
        MemoryPreferenceStore store;
        store.SetString(std::string(SaveSystem::KEY),
                        StoredText(LEVEL_5_SAVE, {GameFlag::TutorialFinished}, {{7, 7, 7}, {0, 90, 0}}));
        SaveRun run(store, true);
        GameCamera& camera = run.AddCamera(scene());
        const Vector3 before = camera.GetVirtualCamera()->GetTransform().Position();
        RunStage(run, stage);

        EXPECT_TRUE(store.All().empty());
        EXPECT_TRUE(run.flags.GetAllFlags().empty());
        EXPECT_EQ(run.game->Level(), 1);
        EXPECT_EQ(camera.GetVirtualCamera()->GetTransform().Position(), before);
        Destroy(camera.GetGameObject());
    }
    // Counted after the loop with no Clear in between, so the zero covers all three stages: a
    // requested erase is not reported as an error.
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

TEST_F(SaveSystemTest, TheCameraSavedPoseIsStoredAndTheCameraTextRestoresIt) {
    MemoryPreferenceStore store;
    SaveRun run(store);
    GameCamera& camera = run.AddCamera(scene());
    run.Start();
    camera.ChangeSaveData({1, 2, 3}, {30, 45, 0}, true);
    // A scripted visit has the camera elsewhere; the saved pose is what gets stored.
    GameObject& point = scene().CreateObject("Point");
    point.GetTransform().SetPosition({40, 0, 0});
    LoadCameraBalance(run.balance,
                      {{"StartSoft", START_SOFT}, {"CameraMoveConfig", {{"CameraMoveTime", 1}}}});
    camera.MoveTo(point.GetTransform());
    // Stops 0.8 seconds into a one-second move. The ASSERT makes sure the camera is really away
    // from (1, 2, 3); otherwise finding that position in the save would prove nothing.
    runtime.Tweens().Update(TweenClock::Manual, 0.8f);
    ASSERT_GT(Vector3::Distance(camera.GetVirtualCamera()->GetTransform().Position(), {1, 2, 3}), 1.f);
    run.save->Save();
    const Snapshot stored = ReadBack(store);
    EXPECT_EQ(stored.CameraData.Position, Vector3(1, 2, 3));
    EXPECT_EQ(stored.CameraData.Rotation, camera.SaveRotation());

    // Restoring: the pose inside "_cameraDataStr" wins over the nested object of the same document.
    run.flags.Set(GameFlag::TutorialFinished);
    // Quotes are escaped because this text sits inside a JSON string, one level deeper than the
    // CameraData object with its -5 values.
    const std::string inText =
        R"({\"Position\":{\"x\":9.0,\"y\":8.0,\"z\":7.0},\"Rotation\":{\"x\":10.0,\"y\":20.0,\"z\":0.0}})";
    store.SetString(
        std::string(SaveSystem::KEY),
        R"({"CameraData":{"Position":{"x":-5,"y":-5,"z":-5},"Rotation":{"x":0,"y":0,"z":0}},)"
        R"("_gameDataStr":"{\"Level\":0,\"Params\":[]}","_pointsDataStr":"{\"Region\":0,\"Points\":[]}",)"
        R"("_flagsDataStr":"{\"Flags\":[1]}","_cameraDataStr":")" +
            inText + R"("})");
    // The scripted move still has 0.2 seconds left; ending it keeps it from overwriting the
    // restored pose.
    runtime.Tweens().KillAll();
    run.save->LateLoadCamera();
    EXPECT_TRUE(SamePose(camera.GetVirtualCamera()->GetTransform(), {9, 8, 7}, {10, 20, 0}));
    EXPECT_EQ(camera.SavePosition(), Vector3(9, 8, 7));
}

// Without Play the timer cannot fire, so the one save comes from the setting change.
TEST_F(SaveSystemTest, ChangingAGameSettingSavesTheSnapshot) {
    MemoryPreferenceStore store;
    SaveRun run(store);
    run.Start();
    run.container.Resolve<GameSettings>().SetMuteSound(true);
    EXPECT_EQ(run.saved.size(), 1u);
    EXPECT_TRUE(store.HasKey(SaveSystem::KEY));
}

TEST_F(SaveSystemTest, AnUnchangedAutosaveIsAnnouncedAndAFileThatWentIsWrittenAgainWhileEachChangeIsStored) {
    TempFolder folder;
    const auto path = folder / "prefs.json";
    FilePreferenceStore store(path);
    SaveRun run(store);
    run.Start();
    run.Play(3.1f);
    ASSERT_EQ(run.saved.size(), 1u);
    const std::string first = TempFolder::ReadFile(path);

    // Nothing changed: announced with the same size, the file as it was; a file removed behind
    // the store's back comes back at the next autosave.
    run.Play(3.1f);
    ASSERT_EQ(run.saved.size(), 2u);
    EXPECT_EQ(run.saved[1], run.saved[0]);
    std::filesystem::remove(path);
    run.Play(3.1f);
    ASSERT_EQ(run.saved.size(), 3u);
    EXPECT_EQ(TempFolder::ReadFile(path), first);

    // Each kind of change still reaches the file: a parameter, then a flag.
    run.game->AddCurrency(GameParamType::Soft, 7.f);
    run.Play(3.1f);
    EXPECT_EQ(ParamsOf(ReadBack(store))[2].second, START_SOFT + 7.f);
    // ReadBack asks the store object, so the file's own text is compared separately.
    EXPECT_NE(TempFolder::ReadFile(path), first);
    run.flags.Set(GameFlag::TutorialFinished);
    run.Play(3.1f);
    ASSERT_EQ(run.saved.size(), 5u);
    EXPECT_EQ(ReadBack(store).FlagData.Flags, std::vector<GameFlag>{GameFlag::TutorialFinished});
    // A second store opened on the same path sees what was really written to disk, and it must
    // agree with the first.
    FilePreferenceStore reread(path);
    EXPECT_EQ(reread.GetString(SaveSystem::KEY), store.GetString(SaveSystem::KEY));
}

// Each block ends its run and store before the next opens the file, as separate launches would.
// The folder is declared outside the blocks to keep the file between them.
TEST_F(SaveSystemTest, FileStoreCarriesTheSaveToTheNextRunAndAFailedWriteIsNeverSaved) {
    TempFolder folder;
    const auto path = folder / "prefs.json";
    {
        FilePreferenceStore store(path);
        SaveRun run(store);
        run.Start();
        // Without this flag in the save, the second run would start over at level 1 with 50 soft
        // instead of reading level 2 and 75.
        run.flags.Set(GameFlag::TutorialFinished);
        run.game->IncLevel();
        run.game->AddCurrency(GameParamType::Soft, 25.f);
        run.Play(3.1f);
        ASSERT_EQ(run.saved.size(), 1u);
    }
    const std::string onDisk = TempFolder::ReadFile(path);
    {
        FilePreferenceStore store(path);
        SaveRun run(store);
        run.Start();
        EXPECT_EQ(run.game->Level(), 2);
        EXPECT_EQ(run.Param(GameParamType::Soft), START_SOFT + 25.f);
        EXPECT_TRUE(run.flags.Has(GameFlag::TutorialFinished));
    }
    {
        // The write breaks off before the file is replaced: reported, not announced as saved.
        FilePreferenceStore store(path, {.failBeforeRename = true});
        SaveRun run(store);
        run.Start();
        run.game->AddCurrency(GameParamType::Soft, 1000.f);
        // Cleared after start-up, so the warning found below belongs to Save.
        log.Clear();
        run.save->Save();
        EXPECT_TRUE(run.saved.empty());
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "SaveSystem: the snapshot ("));
        // The run holds 75 + 1000 = 1075 soft in memory, while the file keeps the earlier save
        // byte for byte.
        EXPECT_EQ(TempFolder::ReadFile(path), onDisk);
    }
}

}  // namespace
}  // namespace fl::test
