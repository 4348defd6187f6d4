#include "points/NextLevelView.h"

#include "content/ISnapshotSaver.h"
#include "content/ProjectSettings.h"
#include "core/GameSystem.h"
#include "core/LevelSystem.h"
#include "platform/Runtime.h"
#include "platform/container/Container.h"

namespace fl {

void NextLevelView::Inject(Container& container) {
    BasePointView::Inject(container);
    _levelSystem = container.TryResolve<LevelSystem>();
    _projectSettings = container.TryResolve<ProjectSettings>();
    _saver = container.TryResolve<ISnapshotSaver>();
}

void NextLevelView::Buy() {
    // One level per point: a second purchase of the buy point above while the wait runs (its next
    // price level) must not skip a level.
    if (_waiting) return;
    // The level number moves on with the purchase, so the payment is never left behind: the buy
    // point saves it with the purchase, and a game closed during the wait starts on the next level.
    if (_gameSystem) _gameSystem->IncLevel();
    WaitAndLoad();
}

void NextLevelView::Restore() {
    // Bought in a save of this very level number: the game was closed before the level moved on
    // (an older game moved it only after the wait). Move it on now. A developer build plays one
    // level whatever the number, so there it would only repeat.
    if (_waiting || (_projectSettings && _projectSettings->DevBuild)) return;
    if (_gameSystem) _gameSystem->IncLevel();
    if (_saver) _saver->Save();
    WaitAndLoad();
}

void NextLevelView::WaitAndLoad() {
    Runtime* runtime = Runtime::Current();
    if (!runtime) return;
    _waiting = true;
    // On the game's own clock, so the wait stops with the game; it dies with this point.
    TweenManager& tweens = runtime->Tweens();
    tweens.Sequence()
        .AppendInterval(_nextLevelDelay)
        .AppendCallback([this] { LoadNextLevel(); })
        .SetTarget(*this)
        .SetUpdate(TweenClock::Manual);
}

void NextLevelView::LoadNextLevel() {
    _waiting = false;
    if (_levelSystem) _levelSystem->LoadNextLevel();
}

}  // namespace fl
