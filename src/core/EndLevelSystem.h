#pragma once

namespace fl {

class Container;
class LevelSystem;
class WindowsSystem;

// Delayed victory and defeat hand-offs on top of the level system.
class EndLevelSystem {
public:
    static constexpr float DELAY = 1.f;

    void Inject(Container& container);
    // ShowWindow a second later.
    void PlayVictory();
    // RestartLevel a second later.
    void PlayDefeat();
    void RestartLevel();
    // The end-of-level windows are opened by the session in this game, so there is nothing to show.
    void ShowWindow() {}

private:
    WindowsSystem* _windows = nullptr;
    LevelSystem* _levelSystem = nullptr;
};

}  // namespace fl
