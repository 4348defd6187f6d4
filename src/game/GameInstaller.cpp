/*
 * Fills the container for the game scene, starts loading and passes frames on to the systems.
 * InstallBindings must run first: it keeps the container pointer used by the other entry points
 * and resolves the GameSystem whose pause flag gates Tick and LateTick. Initialize then connects
 * effects and screen layout before it starts the loader. A class joins the frame by being bound
 * under ITickableSystem, which puts it on the list that Tick walks. Templates is resolved but not
 * bound here, so the container must already be able to supply it.
 */
#include "game/GameInstaller.h"

#include "content/ProjectSettings.h"

#include "balance/GameBalanceConfigs.h"
#include "content/GameSettings.h"
#include "core/GameFlags.h"
#include "content/Templates.h"
#include "core/AppEventProvider.h"
#include "core/EndLevelSystem.h"
#include "core/EventBehaviourSystem.h"
#include "core/GameSystem.h"
#include "core/InvokeSystem.h"
#include "core/LevelSystem.h"
#include "core/LoadingSystem.h"
#include "core/SceneData.h"
#include "params/GameParam.h"
#include "params/GameParamFactory.h"
#include "params/GameProgress.h"
#include "params/GameProgressFactory.h"
#include "platform/Runtime.h"
#include "platform/container/Container.h"
#include "platform/container/ComponentPool.h"
#include "platform/container/MemoryPool.h"
#include "points/InputBuySystem.h"
#include "points/PointsFactory.h"
#include "puzzle/PuzzlePools.h"
#include "puzzle/input/InputDragSystem.h"
#include "puzzle/people/PeopleFactory.h"
#include "puzzle/session/SessionSystem.h"
#include "puzzle/trains/TrainFactory.h"
#include "save/SaveSystem.h"
#include "services/ads/AdSystem.h"
#include "services/cheats/CheatsSystem.h"
#include "services/connectivity/ConnectionSystem.h"
#include "services/push/PushNotificationSystem.h"
#include "tools/ITickableSystem.h"
#include "tools/TestTools.h"
#include "tutorial/TargetArrow.h"
#include "tutorial/TargetArrowVariant.h"
#include "tutorial/TutorialFactory.h"
#include "tutorial/TutorialSystem.h"
#include "ui/fx/FxFactory.h"
#include "ui/fx/FxPools.h"
#include "ui/layout/FitText.h"
#include "ui/layout/LandscapeRect.h"
#include "ui/layout/ScreenFit.h"
#include "ui/safearea/SafeArea.h"
#include "ui/widgets/MaxText.h"
#include "ui/widgets/TargetUIElement.h"
#include "ui/widgets/TargetUIPool.h"
#include "ui/widgets/UIFactory.h"
#include "ui/widgets/UIPools.h"
#include "ui/windows/WindowsSystem.h"

namespace fl {


void GameInstaller::InstallBindings(Container& container) {
    _container = &container;
    BindAssetRecords(container);
    BindSystems(container);
    BindFactories(container);
    BindPools(container);
    // Resolved last, when factories and pools are bound too, so that whatever GameSystem depends
    // on can be found. Until then _game is null and both tick methods return at once.
    _game = &container.Resolve<GameSystem>();
}

void GameInstaller::BindAssetRecords(Container& container) {
    if (SceneData* sceneData = _sceneData.Get()) container.BindInstance(*sceneData).NonLazy();
}

template <class T, class... Interfaces>
void GameInstaller::AddSingleTemplate(Container& container) {
    T* found = GetGameObject()->GetComponentInChildren<T>(true);
    if (!found) return;
    auto binder = container.BindInstance(*found);
    // With no interfaces listed this branch is compiled out and the component is registered under
    // its own type only.
    if constexpr (sizeof...(Interfaces) > 0) binder.template WithInterfaces<Interfaces...>();
    binder.NonLazy();
    // The container did not build this component, so its object tree is handed over for injection
    // separately.
    container.InjectTree(*found->GetGameObject());
}

void GameInstaller::BindSystems(Container& container) {
    container.Bind<AppEventProvider>().NonLazy();
    container.Bind<TestTools>().NonLazy();
    container.Bind<LoadingSystem>().NonLazy();
    container.Bind<GameSystem>().NonLazy();
    container.Bind<LevelSystem>().NonLazy();
    container.Bind<SaveSystem>().WithInterfaces<ISnapshotSaver>().NonLazy();
    container.Bind<EventBehaviourSystem>().NonLazy();
    container.Bind<AdSystem>().NonLazy();
    container.Bind<TutorialSystem>().WithInterfaces<ITutorialEvents>().NonLazy();
    container.Bind<SessionSystem>().NonLazy();
    // Registers the installer itself, so that the container can reach Initialize, Tick and
    // LateTick through these interfaces.
    container.BindInstance(*this).WithInterfaces<IInitializable, ITickable, ILateTickable>().NonLazy();
    if (SceneData* sceneData = _sceneData.Get(); sceneData && sceneData->Camera()) {
        container.BindInstance(*sceneData->Camera()).NonLazy();
    }
    // Without bound settings the game runs as with cheats off: CheatsSystem stays unbound, so
    // other code cannot count on resolving it.
    if (const auto* settings = container.TryResolve<ProjectSettings>(); settings && settings->CheatsEnabled()) {
        container.Bind<CheatsSystem>().WithInterfaces<ITickableSystem>().NonLazy();
    }
    AddSingleTemplate<ConnectionSystem, ITickableSystem>(container);
    AddSingleTemplate<TargetArrow, ITickableSystem>(container);
    container.Bind<WindowsSystem>().WithInterfaces<ITickableSystem>().NonLazy();
    container.Bind<EndLevelSystem>().NonLazy();
    container.Bind<InputDragSystem>().WithInterfaces<ITickableSystem>().NonLazy();
    container.Bind<InputBuySystem>().WithInterfaces<ITickableSystem>().NonLazy();
    AddSingleTemplate<MaxText, ITickableSystem>(container);
    // The player's switches save the snapshot when they change.
    container.Bind<GameSettings>().NonLazy();
    // Reminders scheduled when the game goes to the background.
    container.Bind<PushNotificationSystem>().NonLazy();
}

void GameInstaller::BindFactories(Container& container) {
    // The interface is what gets GameProgressFactory ticked: bound without it, timers would stand
    // still. GameParamFactory below has no frame work and needs none.
    container.Bind<GameProgressFactory>().WithInterfaces<ITickableSystem>().NonLazy();
    container.Bind<GameParamFactory>().NonLazy();
    container.Bind<UIFactory>().NonLazy();
    container.Bind<PointsFactory>().WithInterfaces<ITickableSystem>().NonLazy();
    container.Bind<FxFactory>().WithInterfaces<ITickableSystem>().NonLazy();
    container.Bind<TrainFactory>().WithInterfaces<ITickableSystem>().NonLazy();
    container.Bind<PeopleFactory>().WithInterfaces<ITickableSystem>().NonLazy();
    container.Bind<TutorialFactory>().WithInterfaces<ITickableSystem>().NonLazy();
}

void GameInstaller::BindPools(Container& container) {
    // GameParamFactory and GameProgressFactory take these two pools in their constructors, so both
    // must be bound before either factory is built.
    BindMemoryPool<GameParam>(container, 100);
    BindMemoryPool<GameProgress>(container, 100);
    // The loader lambdas outlive this call. They refer to the Templates object itself, not to a
    // local copy, so it must live as long as the pools may call them.
    Templates& templates = container.Resolve<Templates>();
    BindComponentPool<TargetArrowVariant>(
        container, [&templates] { return templates.LoadTemplate<TargetArrowVariant>(); }, TutorialFactory::POOL_SIZE,
        TutorialFactory::POOL_GROUP);
    BindPuzzlePools(
        container, [&templates] { return templates.LoadTemplate<BasePeopleView>(); },
        [&templates] { return templates.LoadTemplate<TrainView>(); });
    BindFxPool(container, templates);
    BindUIPools(container, templates);
    BindTargetUIPool<TargetUIElement>(container, templates);
}

void GameInstaller::Initialize() {
    if (auto* fx = _container->TryResolve<FxFactory>()) {
        // Delayed effect calls go through InvokeSystem, which Tick advances, so their delays do
        // not run down while the game is paused.
        fx->SetDeferredCall([](Delegate<void()> call, float delay) { InvokeSystem::StartInvoke(std::move(call), delay); });
    }
    if (Runtime* runtime = Runtime::Current()) {
        SafeArea::DriveFrom(*runtime);
        // Placed before the labels in them are fitted.
        LandscapeRect::DriveFrom(*runtime);
        ScreenFit::DriveFrom(*runtime);
        FitText::DriveFrom(*runtime);
    }
    // Started last, so that loading begins with the effect and layout hooks already in place.
    _container->Resolve<LoadingSystem>().StartLoader(LoadingSystem::LoaderState::GameLoading);
}

void GameInstaller::Tick() {
    // The pause is read once per call: a system that pauses the game during the loop does not stop
    // the rest of this Tick, but the following LateTick is skipped.
    if (!_game || _game->GamePaused()) return;
    Runtime* runtime = Runtime::Current();
    const float deltaTime = runtime ? runtime->GetTime().DeltaTime() : 0.f;
    // Runtime::RunFrame advances the Scaled and Unscaled clocks itself. Manual tweens move only
    // here, and so freeze with the pause.
    if (runtime) runtime->Tweens().Update(TweenClock::Manual, deltaTime);
    for (ITickableSystem* system : _tickables.Get(*_container)) system->Tick(deltaTime);
    InvokeSystem::Tick(deltaTime);
}

void GameInstaller::LateTick() {
    if (!_game || _game->GamePaused()) return;
    Runtime* runtime = Runtime::Current();
    // The clock advances once per frame, before both calls, so this is the same delta that Tick
    // used. Without a runtime the systems still run, with 0.
    const float deltaTime = runtime ? runtime->GetTime().DeltaTime() : 0.f;
    for (ILateTickableSystem* system : _lateTickables.Get(*_container)) system->LateTick(deltaTime);
}

}  // namespace fl
