/*
 * Polls four keys on each tick and turns them into time scale changes or extra currency. Nothing
 * is read while the game reports itself paused, and without a current Runtime no key counts as
 * down.
 */
#include "services/cheats/CheatsSystem.h"

#include "core/GameSystem.h"
#include "platform/Runtime.h"

namespace fl {
namespace {

Time* Clock() {
    Runtime* runtime = Runtime::Current();
    return runtime ? &runtime->GetTime() : nullptr;
}

}  // namespace

bool CheatsSystem::IsKeyDown(KeyCode keyCode) {
    Runtime* runtime = Runtime::Current();
    return runtime && runtime->GetInput().KeyDown(keyCode);
}

void CheatsSystem::Tick(float) {
    if (_game.GamePaused())
        return;
    if (IsKeyDown(KeyCode::P))
        Pause();
    if (IsKeyDown(KeyCode::F11))
        CheckTimeScale(3.f);
    if (IsKeyDown(KeyCode::F12))
        CheckTimeScale(10.f);
    if (IsKeyDown(KeyCode::S))
        AddSoft();
}

void CheatsSystem::Pause() {
    // The earlier speed is not remembered: from 10 the first press gives 0 and the next gives 1.
    if (Time* clock = Clock())
        clock->SetTimeScale(clock->TimeScale() >= 1.f ? 0.f : 1.f);
}

void CheatsSystem::CheckTimeScale(float value) {
    // At speed 3, F12 returns to 1 and a second press gives 10; from 0, F11 goes straight to 3.
    if (Time* clock = Clock())
        clock->SetTimeScale(clock->TimeScale() > 1.f ? 1.f : value);
}

void CheatsSystem::AddSoft() {
    _game.AddCurrency(GameParamType::Soft, SOFT_CHEAT);
}

}  // namespace fl
