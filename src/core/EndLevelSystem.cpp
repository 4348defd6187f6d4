/*
 * Hands both level outcomes to InvokeSystem with the same delay: defeat ends in a level restart,
 * victory in ShowWindow.
 */
#include "core/EndLevelSystem.h"

#include "core/InvokeSystem.h"
#include "core/LevelSystem.h"
#include "platform/container/Container.h"
#include "ui/windows/WindowsSystem.h"

namespace fl {

void EndLevelSystem::Inject(Container& container) {
    _windows = container.TryResolve<WindowsSystem>();
    _levelSystem = container.TryResolve<LevelSystem>();
}

void EndLevelSystem::PlayVictory() { InvokeSystem::StartInvoke({this, &EndLevelSystem::ShowWindow}, DELAY); }

void EndLevelSystem::PlayDefeat() { InvokeSystem::StartInvoke({this, &EndLevelSystem::RestartLevel}, DELAY); }

void EndLevelSystem::RestartLevel() {
    // With no level system registered, a restart does nothing, direct or delayed.
    if (_levelSystem) _levelSystem->RestartLevel();
}

}  // namespace fl
