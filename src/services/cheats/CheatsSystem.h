#pragma once

#include "platform/input/KeyCode.h"
#include "tools/ITickableSystem.h"

namespace fl {

class GameSystem;

// Developer shortcuts on a physical keyboard: P pauses or resumes, F11 and F12 toggle three and
// ten times speed, S adds soft currency. Installed only when the project settings enable them
// (Cheats or DevBuild): players on a desktop or in a browser have a keyboard too. The speed is the engine's time scale,
// so every ticking system sees the scaled delta.
class CheatsSystem final : public ITickableSystem {
public:
    static constexpr float SOFT_CHEAT = 10000000.f;

    explicit CheatsSystem(GameSystem& game) : _game(game) {}
    CheatsSystem(const CheatsSystem&) = delete;
    CheatsSystem& operator=(const CheatsSystem&) = delete;

    // Keys in this order, each on the time scale the one before left: P, F11, F12, S.
    void Tick(float deltaTime) override;

    // Stopped when running at normal speed or faster, else back to normal.
    void Pause();
    // Back to normal from any speed above it, else `value`.
    void CheckTimeScale(float value);
    void AddSoft();
    static bool IsKeyDown(KeyCode keyCode);

private:
    GameSystem& _game;
};

}  // namespace fl
