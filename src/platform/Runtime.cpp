#include "platform/Runtime.h"

#include "platform/net/IHttpClient.h"

namespace fl {
namespace {

Runtime* g_current = nullptr;

}  // namespace

Runtime::Runtime() : _previous(g_current) { g_current = this; }

Runtime::~Runtime() {
    // The scene goes first, while the clock and queues it may touch in OnDestroy still exist.
    _playing = false;
    _tweens.KillAll();
    _scene.Clear();
    if (g_current == this) g_current = _previous;
}

Runtime* Runtime::Current() { return g_current; }

void Runtime::SetGameFrame(std::function<void()> tick, std::function<void()> lateTick) {
    _tick = std::move(tick);
    _lateTick = std::move(lateTick);
}

void Runtime::AddMover(std::function<void(float)> mover) { _movers.push_back(std::move(mover)); }

void Runtime::RunFrame(float rawDelta) {
    _input.BeginFrame();
    _time.Advance(rawDelta);
    _uiInput.Process();
    if (_tick) _tick();
    if (_lateTick) _lateTick();
    // Answers come in whatever state the game is in: start-up may be waiting for one.
    if (_http) _http->Poll();
    _tweens.Update(TweenClock::Scaled, _time.DeltaTime());
    _tweens.Update(TweenClock::Unscaled, _time.UnscaledDeltaTime());
    _animations.Advance(_time.DeltaTime(), _time.UnscaledDeltaTime());
    _navigation.Advance(_time.DeltaTime());
    for (auto& mover : _movers) mover(_time.DeltaTime());
    _destroys.EndOfFrame(_time.DeltaTime());
}

}  // namespace fl
