/*
 * Runs start-up, level change, missing level and restart through LoadingSystem, LevelSystem and
 * GameSystem together. The fixture builds two level templates, binds the systems and subscribes to
 * their events, writing them to one list so that the order across systems can be compared as a
 * whole. Analytics events join that list as a name and first argument, such as LevelStart:1, while
 * progress values go to a list of their own. Tests begin with StartLoader and clear the list when
 * only later events matter.
 */
#include <gtest/gtest.h>

#include "balance/GameBalanceConfigs.h"
#include "content/ProjectSettings.h"
#include "content/Templates.h"
#include "core/AppEventProvider.h"
#include "core/GameFlags.h"
#include "core/GameSystem.h"
#include "core/InvokeSystem.h"
#include "core/LevelSystem.h"
#include "core/LoadingSystem.h"
#include "core/SceneData.h"
#include "params/GameParam.h"
#include "params/GameParamFactory.h"
#include "platform/container/Container.h"
#include "platform/container/MemoryPool.h"
#include "platform/scene/SceneDocument.h"
#include "support/EngineFixture.h"

namespace fl::test {
namespace {

// A start-up with the game frame's own systems and two level templates; everything else of the
// game is absent, so those steps pass straight through.
class LevelFixture : public EngineFixture {
protected:
    LevelFixture() {
        AddLevelTemplate(1);
        AddLevelTemplate(2);
        // Caching comes after both templates have been added, since it works from the template
        // list.
        templates.CacheTemplates();
        Templates::SetInstance(&templates);
        balances.LoadFromJson(Json{{"StartSoft", 100}, {"MaxLevels", 2}}, "test");
        GameObject& root = scene().CreateObject("SceneData");
        sceneData = &root.AddComponent<SceneData>();
        container.BindInstance(settings);
        container.BindInstance(balances);
        container.BindInstance(templates);
        container.BindInstance(*sceneData);
        container.BindInstance(flags);
        BindMemoryPool<GameParam>(container, 100);
        container.Bind<GameParamFactory>();
        container.Bind<AppEventProvider>();
        container.Bind<LoadingSystem>();
        container.Bind<LevelSystem>();
        container.Bind<GameSystem>();
        container.Resolve<GameSystem>();
        container.FinishInstall();
        levels = &container.Resolve<LevelSystem>();
        loading = &container.Resolve<LoadingSystem>();
        container.Resolve<AppEventProvider>().SetObserver(
            [this](AppEventType route, GameEvents event, const EventArgs& args, bool) {
                // Only analytics events that carry an argument are noted, and only the first
                // argument is kept; the others pass without a trace in the order list.
                if (route == AppEventType::Analytics && !args.empty()) {
                    order.push_back(std::string(EnumName(event)) + ":" + EventArgText(args[0]));
                }
            });
        levels->OnDestroyLevel.Add({this, [this] { order.push_back("OnDestroyLevel"); }});
        levels->OnLoadedLevel.Add({this, [this] { order.push_back("OnLoadedLevel"); }});
        levels->OnStartSession.Add({this, [this] { order.push_back("OnStartSession"); }});
        levels->OnGameStart.Add({this, [this] { order.push_back("OnGameStart"); }});
        loading->OnLoadedGame.Add({this, [this] { order.push_back("OnLoadedGame"); }});
        loading->OnUpdateProgress.Add({this, [this](float value) { progress.push_back(value); }});
    }
    ~LevelFixture() override {
        // The static instance pointer refers to a member of this fixture and would dangle after
        // it, and the invoke queue is static as well, so both are reset here.
        Templates::SetInstance(nullptr);
        InvokeSystem::Clear();
    }

    // Builds a level from a document, the way content is loaded: a LevelView with the given id
    // whose camera point refers to the child named Camera by path. The object is loaded with the
    // template store, not the scene, so it serves as a source for levels and is not itself the
    // current one.
    void AddLevelTemplate(int id) {
        const Json document = {
            {"name", "Level" + std::to_string(id)},
            {"components", {{{"type", "LevelView"}, {"_id", id}, {"_cameraPoint", {{"path", "Camera"}}}}}},
            {"children", {{{"name", "Camera"}, {"position", {0, 10, -8}}, {"rotation", {40, 0, 0}}}}}};
        GameObject* object = LoadObject(document, templates.Store(), nullptr, {"level", {}});
        templates.TemplateList().push_back(object->GetComponent<LevelView>());
    }
    GameParam& LevelParam() { return *container.Resolve<GameParamFactory>().GetParam<GameSystem>(GameParamType::Level); }

    Templates templates;
    ProjectSettings settings;
    GameBalanceConfigs balances;
    GameFlags flags;
    SceneData* sceneData = nullptr;
    Container container;
    LevelSystem* levels = nullptr;
    LoadingSystem* loading = nullptr;
    std::vector<std::string> order;
    std::vector<float> progress;
};

TEST_F(LevelFixture, StartUpReportsProgressAndRaisesEventsInOrder) {
    loading->StartLoader(LoadingSystem::LoaderState::GameLoading);
    // Each report is one over a count that runs down from 6 to 1, so progress is uneven: about
    // 0.17, 0.2, 0.25, 0.33, 0.5 and then 1.
    EXPECT_EQ(progress, (std::vector<float>{1.f / 6, 1.f / 5, 1.f / 4, 1.f / 3, 1.f / 2, 1.f}));
    EXPECT_EQ(order, (std::vector<std::string>{"LevelStart:1", "OnLoadedLevel", "OnLoadedGame", "OnStartSession",
                                               "OnGameStart"}));
    ASSERT_NE(levels->CurrentLevel(), nullptr);
    EXPECT_EQ(levels->CurrentLevel()->Id(), 1);
    // The level hangs under the SceneData object, which lets a later test count that object's
    // children to see whether an old level was removed.
    EXPECT_EQ(levels->CurrentLevel()->GetGameObject()->Parent(), sceneData->GetGameObject());
    EXPECT_FALSE(container.Resolve<GameSystem>().GamePaused());
}

TEST_F(LevelFixture, ALoadReplacesTheCurrentLevelAndClampsToMaxLevels) {
    loading->StartLoader(LoadingSystem::LoaderState::GameLoading);
    order.clear();
    int fired = 0;
    InvokeSystem::StartInvoke({this, [&] { ++fired; }}, 0.f);
    // Level 25 is past MaxLevels, which is 2, so level 2 is loaded. LevelFinish still carries 1,
    // the level being left. OnLoadedGame and OnGameStart belong to start-up and are not raised
    // again.
    LevelParam().SetValue(25.f);
    levels->LoadNextLevel();
    EXPECT_EQ(order, (std::vector<std::string>{"LevelFinish:1", "OnDestroyLevel", "LevelStart:2", "OnLoadedLevel",
                                               "OnStartSession"}));
    EXPECT_EQ(levels->CurrentLevel()->Id(), 2);
    // The frame gives a call that survived the level change its chance to fire.
    backend.RunFrame();
    EXPECT_EQ(fired, 0);  // deferred calls of the old level never fire
    EXPECT_EQ(sceneData->GetGameObject()->Children().size(), 1u);  // the old level is gone
}

TEST_F(LevelFixture, AMissingLevelIsOneWarningAndNoEvents) {
    templates.TemplateList().clear();
    // The cache is rebuilt from the emptied list, so that level 1 can no longer be found.
    templates.CacheTemplates();
    loading->StartLoader(LoadingSystem::LoaderState::GameLoading);
    EXPECT_TRUE(log.Contains("(0001) Level with index 1 not found"));
    EXPECT_EQ(levels->CurrentLevel(), nullptr);
    EXPECT_TRUE(container.Resolve<GameSystem>().GamePaused());  // start-up waits at the level step
    // OnGameStart is raised even though the level step never completes, so its listeners cannot
    // count on a current level.
    EXPECT_EQ(order, (std::vector<std::string>{"OnGameStart"}));
}

TEST_F(LevelFixture, RestartKeepsTheSceneAndStartsNoSession) {
    loading->StartLoader(LoadingSystem::LoaderState::GameLoading);
    LevelView* level = levels->CurrentLevel();
    order.clear();
    levels->RestartLevel();
    // OnDestroyLevel is raised here although the same LevelView lives on, so a listener must not
    // take it to mean that the object is gone.
    EXPECT_EQ(order, (std::vector<std::string>{"OnDestroyLevel", "OnLoadedLevel"}));
    EXPECT_EQ(levels->CurrentLevel(), level);
}

}  // namespace
}  // namespace fl::test
