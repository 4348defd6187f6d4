/*
 * Counts towards a target and reports through events. Tick feeds time into Change, which adds it,
 * raises UpdatedEvent and then lets CheckProgress complete or loop the count. Only an Active
 * progress can complete.
 */
#include "params/GameProgress.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "platform/io/Format.h"

namespace fl {

namespace {

std::string ClassName(const IGameProgress* owner) {
    // Applying typeid to a null pointer's target throws, so null is handled first. The demangled
    // buffer is allocated with malloc, hence the free below.
    if (!owner) return {};
    const char* raw = typeid(*owner).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(raw, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : raw;
    std::free(demangled);
    return name;
}

}  // namespace

void GameProgress::SetOwner(IGameProgress* owner) {
    _owner = owner;
    _ownerStr = ClassName(owner);
}

std::string GameProgress::ToString() const { return Format("{0} / {1}", _current, _target); }

void GameProgress::Init(IGameProgress* owner, GameParamType type, float target, bool looped, bool updatable) {
    SetOwner(owner);
    _type = type;
    _target = target;
    _looped = looped;
    _updatable = updatable;
    _current = 0.f;
}

GameProgress& GameProgress::Play() {
    // _current is kept: a completed progress played again still stands at its target and completes
    // at the next check. Reset is what restarts from 0.
    if (_state == GameProgressState::Completed || _state == GameProgressState::Paused) {
        _state = GameProgressState::Active;
    }
    PlayEvent.Invoke();
    return *this;
}

GameProgress& GameProgress::Pause() {
    if (_state == GameProgressState::Active) _state = GameProgressState::Paused;
    return *this;
}

void GameProgress::Tick(float deltaTime) {
    if (_state == GameProgressState::Active && _updatable) Change(deltaTime, true);
}

void GameProgress::Change(float delta, bool checkProgress) {
    _current += delta;
    UpdatedEvent.Invoke();
    if (checkProgress) CheckProgress();
}

void GameProgress::CheckProgress() {
    if (_state != GameProgressState::Active) return;
    // With target 3, going from 2.9 by 0.2 gives 3.1: a looped progress returns to 0, another
    // stops at exactly 3. UpdatedEvent has already shown 3.1 by then.
    if (_current < _target) return;
    if (_looped) {
        // The overshoot is dropped: each cycle counts from 0 again.
        _current = 0.f;
    } else {
        _current = _target;
        _state = GameProgressState::Completed;
    }
    CompletedEvent.Invoke();
}

GameProgress& GameProgress::Reset() {
    _state = GameProgressState::Active;
    _current = 0.f;
    if (_released) return *this;
    // With a target of 0 or less, this completes at once, before UpdatedEvent is raised.
    CheckProgress();
    UpdatedEvent.Invoke();
    return *this;
}

void GameProgress::SetTarget(float target) {
    _current = 0.f;
    _target = target;
}

void GameProgress::SetState(GameProgressState state) { _state = state; }

void GameProgress::Despawned() {
    PlayEvent.Clear();
    UpdatedEvent.Clear();
    CompletedEvent.Clear();
    DespawnedEvent.Invoke();
    DespawnedEvent.Clear();
}

void GameProgress::Renew() {
    PlayEvent.Clear();
    UpdatedEvent.Clear();
    CompletedEvent.Clear();
    DespawnedEvent.Clear();
    _state = GameProgressState::Active;
    _current = 0.f;
    _released = false;
}

}  // namespace fl
