/*
 * Ties a set of handlers to the level system's events for exactly as long as this object lives.
 * The constructor subscribes and the destructor removes each subscription again, so the
 * LevelSystem passed in must outlive this object.
 */
#include "core/EventBehaviourSystem.h"

#include "core/LevelSystem.h"

namespace fl {

EventBehaviourSystem::EventBehaviourSystem(LevelSystem& levelSystem, GameProgressFactory& progress,
                                           GameBalanceConfigs& balance, GameFlags& gameFlags)
    : _levelSystem(levelSystem), _progress(progress), _balance(balance), _gameFlags(gameFlags) {
    _levelSystem.OnGameStart.Add(this, &EventBehaviourSystem::OnGameStart);
    _levelSystem.OnLoadedLevel.Add(this, &EventBehaviourSystem::PlayEventsDelay);
    _levelSystem.OnDestroyLevel.Add(this, &EventBehaviourSystem::PauseEventsDelay);
}

EventBehaviourSystem::~EventBehaviourSystem() {
    _levelSystem.OnGameStart.RemoveAll(this);
    _levelSystem.OnLoadedLevel.RemoveAll(this);
    _levelSystem.OnDestroyLevel.RemoveAll(this);
}

void EventBehaviourSystem::OnGameStart() {
    // Makes the handler one-shot: a later game start no longer reaches it.
    _levelSystem.OnGameStart.Remove(this, &EventBehaviourSystem::OnGameStart);
}

}  // namespace fl
