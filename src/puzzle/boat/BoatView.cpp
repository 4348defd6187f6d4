/*
 * Sails the boat through its list of stops. MoveToNextStop picks the target and enters the Move
 * state, Tick advances the position each frame, and SetState carries the side effects of sailing
 * and stopping. Init has to run first, since it reads the speed and resets the stop index.
 */
#include "puzzle/boat/BoatView.h"

#include "balance/GameBalanceConfigs.h"
#include "core/AppEventProvider.h"
#include "core/LevelSystem.h"
#include "platform/container/Container.h"
#include "points/PointsFactory.h"
#include "puzzle/people/PeopleFactory.h"

namespace fl {

void BoatView::Inject(Container& container) {
    BasePointView::Inject(container);
    _balance = container.TryResolve<GameBalanceConfigs>();
    _peopleFactory = container.TryResolve<PeopleFactory>();
    _pointsFactory = container.TryResolve<PointsFactory>();
    _levelSystem = container.TryResolve<LevelSystem>();
}

void BoatView::Init() {
    // One before the first stop, because MoveToNextStop increments before it reads: the first call
    // uses index 0.
    _stopPointId = -1;
    _speed = _balance ? _balance->DefaultBalance().BoatSpeed : 0.f;
    if (_levelSystem) {
        // Removing first keeps a repeated Init from subscribing twice.
        _levelSystem->OnStartSession.Remove(this, &BoatView::OnStartSession);
        _levelSystem->OnStartSession.Add(this, &BoatView::OnStartSession);
    }
    _state = BoatState::None;
}

void BoatView::OnStartSession() {
    if (_levelSystem) _levelSystem->OnStartSession.Remove(this, &BoatView::OnStartSession);
}

void BoatView::MoveToNextStop() {
    ++_stopPointId;
    // Past the last stop, or at an empty entry, the boat stops where it is. If it is already
    // stopped, SetState returns early and OnStop is not raised again.
    if (_stopPointId < 0 || static_cast<size_t>(_stopPointId) >= _stopPoints.size() || !_stopPoints[_stopPointId]) {
        SetState(BoatState::Stop);
        return;
    }
    _currentStopPoint = _stopPoints[static_cast<size_t>(_stopPointId)];
    SetState(BoatState::Move);
}

void BoatView::ShowLadder() {
    if (AnimationPlayer* animation = _animation.Get()) animation->Play("LadderShow");
}

void BoatView::HideLadder() {
    if (AnimationPlayer* animation = _animation.Get()) animation->Play("LadderHide");
}

void BoatView::SetState(BoatState boatState) {
    if (_state == boatState) return;
    // The state is stored before the events go out, so a listener of OnStop can call
    // MoveToNextStop at once and have the move accepted.
    _state = boatState;
    if (boatState == BoatState::Move) {
        if (_peopleFactory) _peopleFactory->OffNavmesh();
    } else if (boatState == BoatState::Stop) {
        if (_peopleFactory) _peopleFactory->OnNavmesh();
        if (_appEventProvider) _appEventProvider->TriggerEvent(AppEventType::Tutorial, GameEvents::BoatStopped);
        OnStop.Invoke();
    }
}

void BoatView::Tick(float deltaTime) {
    if (_state != BoatState::Move) return;
    const Transform* stop = _currentStopPoint.Get();
    if (!stop) {
        SetState(BoatState::Stop);
        return;
    }
    Transform& own = GetTransform();
    // MoveTowards does not overshoot: at speed 2 and a frame of 0.05 seconds the step is at most
    // 0.1.
    own.SetPosition(Vector3::MoveTowards(own.Position(), stop->Position(), _speed * deltaTime));
    if (Vector3::Distance(own.Position(), stop->Position()) < ARRIVAL_DISTANCE) SetState(BoatState::Stop);
}

void BoatView::Fields(FieldVisitor& v) {
    BasePointView::Fields(v);
    v("_animation", _animation);
    v("_stopPoints", _stopPoints);
}

}  // namespace fl
