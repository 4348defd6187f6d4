#pragma once

#include "core/LoadingSystem.h"

namespace fl {

class AnalyticsSystem;
class AppEventProvider;
class BaseWindow;
class ConnectionSystem;
class Container;
class GameBalanceConfigs;
class GameSystem;
class LevelSystem;
class SaveSystem;
class TutorialSystem;
class UIFactory;
class WindowsSystem;

// The start-up steps. Each takes its collaborators from the container when it starts.

// Waits for analytics to report that it is connected.
class AnalyticsComponent final : public BaseComponent {
public:
    void Inject(Container& container);
    void Start() override;
    void OnConnected() { End(); }

private:
    AnalyticsSystem* _analytics = nullptr;
    bool _subscribed = false;
};

// Puts the shipped balance in play.
class GameBalanceInitializeComponent final : public BaseComponent {
public:
    void Inject(Container& container);
    void Start() override;

private:
    GameBalanceConfigs* _balance = nullptr;
};

// Registers and sets up the windows and the HUD.
class InitGameUI final : public BaseComponent {
public:
    void Inject(Container& container);
    void Start() override;

private:
    WindowsSystem* _windows = nullptr;
    UIFactory* _uiFactory = nullptr;
};

// Default parameters, the snapshot and its autosave, the tutorial's hooks.
class InitGameSystems final : public BaseComponent {
public:
    void Inject(Container& container);
    void Start() override;

private:
    GameSystem* _game = nullptr;
    SaveSystem* _save = nullptr;
    TutorialSystem* _tutorial = nullptr;
    UIFactory* _uiFactory = nullptr;
};

// Reads flags and parameters from the save, then tells the tutorial.
class SaveLoaderComponent final : public BaseComponent {
public:
    void Inject(Container& container);
    void Start() override;

private:
    SaveSystem* _save = nullptr;
    AppEventProvider* _appEventProvider = nullptr;
};

// Loads the first level; ends when that level is in place.
class LevelLoaderComponent final : public BaseComponent {
public:
    void Inject(Container& container);
    void Start() override;
    void OnLoadedLevel();

private:
    LevelSystem* _levels = nullptr;
};

// Steps the start-up of this game does not run; they stay ready for a run that lists them.

// Asks the platform for tracking consent; the platforms this game runs on ask nothing, so it ends.
class ATTrackingStatusComponent final : public BaseComponent {
public:
    void Start() override { End(); }
};

// Checks that the game's host answers and takes the server time; ends with the answer.
class ConnectionCheckComponent final : public BaseComponent {
public:
    void Inject(Container& container);
    void Start() override;
    void OnConnected(bool connected);

private:
    ConnectionSystem* _connection = nullptr;
};

// Shows the privacy policy; ends when the player has closed it.
class PrivacyPolicyComponent final : public BaseComponent {
public:
    void Inject(Container& container);
    void Start() override;
    void OnClosed(BaseWindow* window);

private:
    WindowsSystem* _windows = nullptr;
    BaseWindow* _window = nullptr;
};

}  // namespace fl
