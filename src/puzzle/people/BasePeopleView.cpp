/*
 * Drives one passenger as a small state machine: a call starts a walk and sets the state, and Tick
 * polls for arrival and decides what follows. A single walk ends in StopMove, while a walk along a
 * way returns to NextPoint, which takes tiles off the back of _way until none is left and then
 * rests or escapes. _collisionListener already names the tile being walked to, but the passenger
 * is added to that tile only when it comes to rest there. A walk the agent refuses is held and
 * sent again by SetNavmesh.
 */
#include "puzzle/people/BasePeopleView.h"

#include "balance/GameBalanceConfigs.h"
#include "core/LevelSystem.h"
#include "core/LevelView.h"
#include "platform/container/Container.h"
#include "platform/scene/GameObject.h"
#include "puzzle/board/CollisionListener.h"

namespace fl {

void BasePeopleView::Inject(Container& container) {
    _levelSystem = container.TryResolve<LevelSystem>();
    _balance = container.TryResolve<GameBalanceConfigs>();
}

void BasePeopleView::Reset() {
    _myOwner = nullptr;
    _peopleAlignment = PeopleAlignment::None;
    _id = 0;
    _state = PeopleState::Idle;
    _walkHeld = false;  // a walk of its last life is not this one's
}

void BasePeopleView::PrepareForBoard(size_t tiles) {
    ReserveWay(tiles);
    // Each of them one handler of its train at a time, and one more: a handler that removes itself
    // as it runs keeps its place until the raise is over, and the next one may come meanwhile (a
    // passenger that escapes is handed to the next train before its escape has been heard out).
    OnStopMove.Reserve(2);
    OnEscape.Reserve(2);
}

bool BasePeopleView::Arrived() const {
    // A held walk has not begun, so the agent's distance says nothing about it. In the same way, a
    // path still being computed rules out arrival before the distance is read.
    if (_walkHeld) return false;
    const NavMeshAgent* agent = _agent.Get();
    if (!agent) return true;  // nothing to walk with: every walk ends where it starts
    return !agent->PathPending() && agent->RemainingDistance() < ARRIVAL_DISTANCE;
}

void BasePeopleView::Tick(float) {
    switch (_state) {
        case PeopleState::Move:
            if (Arrived()) StopMove();
            break;
        case PeopleState::MoveBySequence:
            if (Arrived()) NextPoint();
            break;
        case PeopleState::Escape:
            if (Arrived()) {
                // The state changes before the event, so a handler finds the passenger idle and
                // can start a new walk that is not overwritten afterwards.
                SetState(PeopleState::Idle);
                OnEscape.Invoke(this);
            }
            break;
        case PeopleState::Idle:
        case PeopleState::None:
            break;
    }
}

void BasePeopleView::LeaveTile() {
    CollisionListener* tile = _collisionListener.Get();
    if (!tile) return;
    tile->RemovePeople(this);
    tile->DeactivateAllLine();
    _collisionListener = nullptr;
}

void BasePeopleView::MoveTo(Vector3 transformPosition, CollisionListener* collisionListener, bool lastMove) {
    _lastMove = lastMove;
    // The old tile is left before the new one is stored; the other way round, the passenger would
    // be removed from the tile it is heading for. With a null tile it walks to a bare point and
    // rests on no tile.
    LeaveTile();
    if (collisionListener) _collisionListener = collisionListener;
    WalkTo(transformPosition);
    LookAt(transformPosition);
    SetState(PeopleState::Move);
}

void BasePeopleView::StopMove() {
    SetState(PeopleState::Idle);
    if (CollisionListener* tile = _collisionListener.Get()) {
        // _lastMove is handed to the tile before it is cleared below, and the event comes last, so
        // handlers see the passenger already on its tile.
        tile->AddPeople(this, _lastMove);
        tile->DeactivateAllLine();
    }
    _lastMove = false;
    OnStopMove.Invoke(this);
}

void BasePeopleView::MoveBySequence(const std::vector<CollisionListener*>& collisionListeners, int deleteCount,
                                    bool escape) {
    _way.assign(collisionListeners.begin(), collisionListeners.end());
    FollowWay(deleteCount, escape);
}

void BasePeopleView::MoveBySequence(std::span<const Ref<CollisionListener>> collisionListeners, int deleteCount,
                                    bool escape) {
    _way.assign(collisionListeners.begin(), collisionListeners.end());
    FollowWay(deleteCount, escape);
}

void BasePeopleView::FollowWay(int deleteCount, bool escape) {
    _lastMove = false;
    // Only the tiles ahead of the passenger stay: the way runs far end first, so everything from
    // its own tile on is behind it.
    if (CollisionListener* own = _collisionListener.Get()) {
        // For a way of A, B, C, D with A the far end and the passenger on C, the cut leaves A, B,
        // and B is walked to first. If its own tile is not in the way, the whole way stays.
        for (size_t i = 0; i < _way.size(); ++i) {
            if (_way[i].Get() == own) {
                _way.resize(i);
                break;
            }
        }
    }
    _escape = escape;
    if (!escape && deleteCount > 0) {
        // Drops tiles at the far end so that the walk stops short: A, B, C with a count of 1
        // leaves B, C, walked as C then B. The minimum keeps a count larger than the way from
        // erasing past its end; the passenger then rests at once. An escape skips this and walks
        // the full way.
        const size_t cut = std::min(_way.size(), static_cast<size_t>(deleteCount));
        _way.erase(_way.begin(), _way.begin() + static_cast<std::ptrdiff_t>(cut));
    }
    NextPoint();
}

void BasePeopleView::NextPoint() {
    if (_way.empty()) {
        _lastMove = true;
        SetState(PeopleState::Idle);
        if (CollisionListener* tile = _collisionListener.Get()) tile->AddPeople(this, true);
        if (AnimationPlayer* animation = _animation.Get()) animation->Play();
        OnStopMove.Invoke(this);
        // The escape starts only after the end of the way has been reported through OnStopMove, so
        // its handlers run before the passenger leaves this last tile.
        if (_escape) {
            _escape = false;
            Escape();
            return;
        }
        if (CollisionListener* tile = _collisionListener.Get()) tile->DeactivateAllLine();
        return;
    }
    LeaveTile();
    // A tile destroyed meanwhile is skipped rather than walked to.
    CollisionListener* next = nullptr;
    while (!next && !_way.empty()) {
        next = _way.back().Get();
        _way.pop_back();
    }
    if (!next) {
        // The way is empty by now and LeaveTile has cleared the tile, so this call goes straight
        // to the resting branch, with no tile to be added to.
        NextPoint();
        return;
    }
    _collisionListener = next;
    const Vector3 target = next->GetTransform().Position();
    WalkTo(target);
    LookAt(target);
    SetState(PeopleState::MoveBySequence);
    next->DeactivateAllLine();
}

void BasePeopleView::Escape() {
    LeaveTile();
    NavMeshAgent* agent = _agent.Get();
    if (agent && _balance) agent->SetSpeed(_balance->DefaultBalance().PeopleStartSpeed);
    const LevelView* level = _levelSystem ? _levelSystem->CurrentLevel() : nullptr;
    const Transform* spawn = level ? level->TrainSpawnPoint() : nullptr;
    // Without a level or spawn point the passenger's own position is the target, so the escape
    // still runs through the same state and event.
    const Vector3 target = spawn ? spawn->Position() : GetTransform().Position();
    WalkTo(target);
    LookAt(target);
    SetState(PeopleState::Escape);
}

void BasePeopleView::SetMoveSpeed(float speed) {
    if (NavMeshAgent* agent = _agent.Get()) agent->SetSpeed(speed);
}

void BasePeopleView::SetPosition(Vector3 position) {
    // An agent tracks a position of its own, so it is warped instead of having the transform
    // changed beneath it.
    if (NavMeshAgent* agent = _agent.Get())
        agent->Warp(position);
    else
        GetTransform().SetPosition(position);
}

void BasePeopleView::LookAt(Vector3 position) {
    Vector3 direction = position - GetTransform().Position();
    // Dropping the height keeps the figure upright when the target lies higher or lower.
    direction.y = 0.f;
    if (direction.SqrMagnitude() < 1e-10f) return;  // no way to face: keep the heading
    GetTransform().SetRotation(Quaternion::LookRotation(direction, Vector3::Up()));
}

void BasePeopleView::SetColor(Color color) {
    _color = color;
    MeshRenderer* renderer = _meshRenderer.Get();
    if (!renderer) return;
    // Only the listed material slots take the train's colour; the others keep theirs.
    for (int index : _materialIds) renderer->SetColor(index, color);
}

void BasePeopleView::WalkTo(Vector3 target) {
    // A new walk replaces a held one; it is held in turn only if the agent refuses the
    // destination.
    _walkHeld = false;
    NavMeshAgent* agent = _agent.Get();
    if (agent && !agent->SetDestination(target)) HoldWalk(target);
}

void BasePeopleView::HoldWalk(Vector3 target) {
    const Transform* frame = GetTransform().Parent();
    // Stored relative to the parent so that the target travels with it: with an unrotated,
    // unscaled parent at x 10, a target at 12 is kept as 2, and once the parent is at 30 the walk
    // goes on to 32.
    _heldTarget = frame ? frame->InverseTransformPoint(target) : target;
    _walkHeld = true;
}

void BasePeopleView::SetNavmesh(bool value) {
    NavMeshAgent* agent = _agent.Get();
    if (!agent) return;
    // The destination is read before the agent is switched off. A walk already held is left alone,
    // since the agent's destination may be an older one.
    if (!value && !_walkHeld && (agent->PathPending() || agent->HasPath())) HoldWalk(agent->Destination());
    agent->SetEnabled(value);
    // Resuming has to follow the enabling, because WalkTo needs a working agent; if it is refused
    // again, the walk simply stays held.
    if (value && _walkHeld) {
        const Transform* frame = GetTransform().Parent();
        WalkTo(frame ? frame->TransformPoint(_heldTarget) : _heldTarget);
    }
}

void BasePeopleView::Fields(FieldVisitor& v) {
    v("_agent", _agent);
    v("_peopleMoveType", _peopleMoveType);
    v("_meshRenderer", _meshRenderer);
    v("_materialIds", _materialIds);
    v("_animation", _animation);
}

}  // namespace fl
