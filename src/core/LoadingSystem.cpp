/*
 * Runs a queue of start-up components in order, starting each one when the one before it reports
 * its end. StartLoader fills the queue, NextStep subscribes to the front step and starts it, and
 * OnStepEnded drops it and moves on, until an empty queue closes the loading window and raises
 * OnLoadedGame. The queue holds plain pointers to components resolved from the container, so they
 * must stay alive for the whole run.
 */
#include "core/LoadingSystem.h"

#include "core/LoadingSteps.h"
#include "platform/container/Container.h"
#include "ui/windows/WindowsSystem.h"
#include "ui/windows/game/LoadingWindow.h"

namespace fl {

LoadingSystem::LoadingSystem(Container& container) : _container(container) {
    container.Bind<ATTrackingStatusComponent>().NonLazy();
    container.Bind<ConnectionCheckComponent>().NonLazy();
    container.Bind<PrivacyPolicyComponent>().NonLazy();
    container.Bind<AnalyticsComponent>().NonLazy();
    container.Bind<GameBalanceInitializeComponent>().NonLazy();
    container.Bind<InitGameUI>().NonLazy();
    container.Bind<InitGameSystems>().NonLazy();
    container.Bind<SaveLoaderComponent>().NonLazy();
    container.Bind<LevelLoaderComponent>().NonLazy();
}

void LoadingSystem::Inject(Container& container) { _windows = container.TryResolve<WindowsSystem>(); }

void LoadingSystem::StartLoader(LoaderState state) {
    _state = state;
    _steps.clear();
    if (state == LoaderState::GameLoading) {
        _steps.push_back(&_container.Resolve<AnalyticsComponent>());
        _steps.push_back(&_container.Resolve<GameBalanceInitializeComponent>());
        _steps.push_back(&_container.Resolve<InitGameUI>());
        _steps.push_back(&_container.Resolve<InitGameSystems>());
        _steps.push_back(&_container.Resolve<SaveLoaderComponent>());
    }
    _steps.push_back(&_container.Resolve<LevelLoaderComponent>());
    NextStep();
}

void LoadingSystem::NextStep() {
    _currentStep = _steps.front();
    // Subscribed before Start, since a step may end inside Start and would otherwise go unheard.
    _currentStep->OnEnd.Add(this, &LoadingSystem::OnStepEnded);
    _currentStep->Start();
}

void LoadingSystem::OnStepEnded() {
    BaseComponent* step = _currentStep;
    if (!step || _steps.empty() || _steps.front() != step) return;  // a step that ends twice counts once
    // The share is of the steps still queued, this one included: six steps report 1/6, 1/5, 1/4,
    // 1/3, 1/2 and then 1.
    _loadingProgress = 1.f / static_cast<float>(_steps.size());
    OnUpdateProgress.Invoke(_loadingProgress);
    step->OnEnd.Remove(this, &LoadingSystem::OnStepEnded);
    _steps.erase(_steps.begin());
    _currentStep = nullptr;
    if (!_steps.empty()) {
        NextStep();
        return;
    }
    if (_windows) _windows->CloseWindow<LoadingWindow>();
    OnLoadedGame.Invoke();
}

}  // namespace fl
