#include "points/NextLevelView.h"

#include "core/GameSystem.h"
#include "core/LevelSystem.h"
#include "platform/Runtime.h"
#include "platform/container/Container.h"

namespace fl {

void NextLevelView::Inject(Container& container) {
    BasePointView::Inject(container);
    _levelSystem = container.TryResolve<LevelSystem>();
}

void NextLevelView::Buy() {
    // One level per point: a second purchase of the buy point above while the wait runs (its next
    // price level) must not skip a level.
    if (_waiting) return;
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
    if (_gameSystem) _gameSystem->IncLevel();
    if (_levelSystem) _levelSystem->LoadNextLevel();
}

}  // namespace fl
