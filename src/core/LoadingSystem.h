#pragma once

#include <vector>

#include "platform/events/Event.h"

namespace fl {

class Container;
class WindowsSystem;

// The base of every start-up step. A step ends by calling End(), at once or later from a callback.
class BaseComponent {
public:
    virtual ~BaseComponent() = default;
    Event<> OnEnd;
    virtual void Init() {}
    virtual void Start() {}
    virtual void Update(float) {}
    virtual void End() { OnEnd.Invoke(); }
};

// Runs the start-up steps one after another and reports progress after each.
class LoadingSystem {
public:
    enum class LoaderState { GameLoading = 0, LevelLoading = 1 };

    Event<> OnLoadedGame;
    Event<float> OnUpdateProgress;

    // Registers the step classes in the container (own type, single, eager).
    explicit LoadingSystem(Container& container);
    LoadingSystem(const LoadingSystem&) = delete;
    LoadingSystem& operator=(const LoadingSystem&) = delete;
    void Inject(Container& container);

    void StartLoader(LoaderState state);
    void Loading() { StartLoader(LoaderState::GameLoading); }
    float Progress() const { return _loadingProgress; }

private:
    void NextStep();
    void OnStepEnded();

    Container& _container;
    WindowsSystem* _windows = nullptr;
    LoaderState _state = LoaderState::GameLoading;
    std::vector<BaseComponent*> _steps;
    BaseComponent* _currentStep = nullptr;
    float _loadingProgress = 0.f;
};

}  // namespace fl
