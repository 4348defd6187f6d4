#pragma once

#include <string>

#include "balance/GameParamType.h"
#include "params/GameProgressState.h"
#include "params/IGameProgress.h"
#include "platform/events/Event.h"

namespace fl {

class GameProgressFactory;

// A counter from 0 towards a target: a timer when the factory's tick feeds it frame time, a fill
// counter when its owner feeds it changes. Looped ones restart from 0 each time they reach the
// target; the others complete and stay so until played or reset. Pooled by the factory.
class GameProgress {
public:
    GameProgress() = default;
    GameProgress(const GameProgress&) = delete;
    GameProgress& operator=(const GameProgress&) = delete;

    Event<> PlayEvent;
    Event<> UpdatedEvent;
    Event<> CompletedEvent;
    // Raised once on release to the pool, so views that show this progress can let go.
    Event<> DespawnedEvent;

    IGameProgress* Owner() const { return _owner; }
    void SetOwner(IGameProgress* owner);

    GameParamType Type() const { return _type; }
    bool IsActive() const { return _state == GameProgressState::Active; }
    bool IsCompleted() const { return _state == GameProgressState::Completed; }
    bool IsPaused() const { return _state == GameProgressState::Paused; }
    // Displayed progresses need a positive target: a zero target gives an infinite fraction.
    float ProgressValue() const { return _current == 0.f ? 0.f : _current / _target; }
    float CurrentValue() const { return _current; }
    float TargetValue() const { return _target; }
    float LeftValue() const { return _target - _current; }
    // The owner's class name, for inspection; empty without an owner.
    const std::string& OwnerStr() const { return _ownerStr; }
    // "current / target"
    std::string ToString() const;

    // Leaves the state alone.
    void Init(IGameProgress* owner, GameParamType type, float target, bool looped, bool updatable);
    GameProgress& Play();
    GameProgress& Pause();
    void Tick(float deltaTime);
    void Change(float delta, bool checkProgress);
    void CheckProgress();
    GameProgress& Reset();
    void SetTarget(float target);
    void SetState(GameProgressState state);
    void Despawned();

private:
    friend class GameProgressFactory;
    // Released to the pool. The pool's hand-out runs Reset, which then stays silent so that a
    // stale holder that subscribed after the release is not called.
    void Release() { _released = true; }
    // Hand-out by the factory: whatever the object went through before, it starts active and
    // with no subscribers.
    void Renew();

    GameProgressState _state = GameProgressState::Active;
    GameParamType _type = GameParamType::None;
    float _target = 0.f;
    float _current = 0.f;
    bool _looped = false;
    bool _updatable = false;
    [[maybe_unused]] float _delta = 0.f;
    IGameProgress* _owner = nullptr;
    std::string _ownerStr;
    bool _released = false;
};

}  // namespace fl
