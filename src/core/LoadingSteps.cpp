/*
 * Runs the start-up work in separate steps, each of which calls End when its part is done. Some
 * steps finish within Start, while others subscribe to an event and end in its handler. Inject has
 * to run before Start, since the steps work on the pointers it stores. A collaborator the
 * container does not have is skipped, so its absence does not hold up the start.
 */
#include "core/LoadingSteps.h"

#include "balance/GameBalanceConfigs.h"
#include "core/AppEventProvider.h"
#include "core/GameSystem.h"
#include "core/LevelSystem.h"
#include "platform/container/Container.h"
#include "save/SaveSystem.h"
#include "tutorial/TutorialSystem.h"
#include "services/analytics/AnalyticsSystem.h"
#include "services/connectivity/ConnectionSystem.h"
#include "ui/widgets/UIFactory.h"
#include "ui/windows/WindowsSystem.h"
#include "ui/windows/game/PrivacyPolicyWindow.h"

namespace fl {

void AnalyticsComponent::Inject(Container& container) { _analytics = container.TryResolve<AnalyticsSystem>(); }

void AnalyticsComponent::Start() {
    if (!_analytics) {
        End();  // no analytics to wait for
        return;
    }
    // The handler is never removed, so the flag keeps a second Start from adding it twice. Connect
    // is still called each time.
    if (!_subscribed) {
        _analytics->OnConnected.Add(this, &AnalyticsComponent::OnConnected);
        _subscribed = true;
    }
    _analytics->Connect();
}

void GameBalanceInitializeComponent::Inject(Container& container) {
    _balance = container.TryResolve<GameBalanceConfigs>();
}

void GameBalanceInitializeComponent::Start() {
    if (_balance) _balance->SetDefaultBalance();
    End();
}

void InitGameUI::Inject(Container& container) {
    _windows = container.TryResolve<WindowsSystem>();
    _uiFactory = container.TryResolve<UIFactory>();
}

void InitGameUI::Start() {
    if (_windows) {
        _windows->InitWindows();
        _windows->InitGamePlayElements();
        _windows->UpdateLocalization();
    }
    if (_uiFactory) _uiFactory->Init();
    End();
}

void InitGameSystems::Inject(Container& container) {
    _game = container.TryResolve<GameSystem>();
    _save = container.TryResolve<SaveSystem>();
    _uiFactory = container.TryResolve<UIFactory>();
    _tutorial = container.TryResolve<TutorialSystem>();
}

// The game's parameters are created before the save system is set up, so they already exist when
// it initialises.
void InitGameSystems::Start() {
    if (_game) _game->Init();
    if (_save) _save->Init();
    if (_tutorial) _tutorial->Init();
    if (_uiFactory) _uiFactory->Init();
    End();
}

void SaveLoaderComponent::Inject(Container& container) {
    _save = container.TryResolve<SaveSystem>();
    _appEventProvider = container.TryResolve<AppEventProvider>();
}

void SaveLoaderComponent::Start() {
    if (_save) _save->Load();
    // Sent after Load, so the tutorial reacts to restored values, not to defaults. The event goes
    // out even without a save system.
    if (_appEventProvider) _appEventProvider->TriggerEvent(AppEventType::Tutorial, GameEvents::SaveLoaded, {});
    End();
}

void LevelLoaderComponent::Inject(Container& container) { _levels = container.TryResolve<LevelSystem>(); }

void LevelLoaderComponent::Start() {
    if (!_levels) {
        End();
        return;
    }
    // Subscribed before loading, because LoadLevel fires the event before it returns; added later,
    // the handler would miss it.
    _levels->OnLoadedLevel.Add(this, &LevelLoaderComponent::OnLoadedLevel);
    _levels->LoadNextLevel();
    // Follows the load, so handlers of the game start find the level in place. By then
    // OnLoadedLevel has already ended this step.
    _levels->OnGameStart.Invoke();
}

void LevelLoaderComponent::OnLoadedLevel() {
    // The event fires again for each later level and restart; without the removal, each would end
    // this step once more.
    _levels->OnLoadedLevel.Remove(this, &LevelLoaderComponent::OnLoadedLevel);
    End();
}

void ConnectionCheckComponent::Inject(Container& container) { _connection = container.TryResolve<ConnectionSystem>(); }

void ConnectionCheckComponent::Start() {
    if (!_connection) {
        End();
        return;
    }
    // Added before the check starts, so an answer that comes at once is not missed.
    _connection->Connected.Add(this, &ConnectionCheckComponent::OnConnected);
    _connection->RunCheckConnection(true);
}

// The answer itself is ignored: the step ends whether or not the host was reached.
void ConnectionCheckComponent::OnConnected(bool) {
    _connection->Connected.Remove(this, &ConnectionCheckComponent::OnConnected);
    End();
}

void PrivacyPolicyComponent::Inject(Container& container) { _windows = container.TryResolve<WindowsSystem>(); }

void PrivacyPolicyComponent::Start() {
    // No windows system or no window means there is nothing to close, so the step ends at once.
    _window = _windows ? _windows->OpenWindow<PrivacyPolicyWindow>() : nullptr;
    if (!_window) {
        End();
        return;
    }
    _window->Closed.Add(this, &PrivacyPolicyComponent::OnClosed);
}

void PrivacyPolicyComponent::OnClosed(BaseWindow* window) {
    // Closing the same window again later must not end the step twice.
    window->Closed.Remove(this, &PrivacyPolicyComponent::OnClosed);
    End();
}

}  // namespace fl
