#pragma once

#include <span>
#include <vector>

#include "core/BaseView.h"
#include "platform/events/Event.h"
#include "platform/math/Color.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Ref.h"
#include "platform/ui/AnimationPlayer.h"
#include "puzzle/people/IPeopleOwner.h"
#include "puzzle/people/PeopleEnums.h"

namespace fl {

class CollisionListener;
class GameBalanceConfigs;
class LevelSystem;

// One passenger: a figure in its train's colour that walks tile to tile with its navigation
// agent, rests on a tile of the board, and walks off the level when its train escapes.
class BasePeopleView final : public BaseView {
    FL_COMPONENT(BasePeopleView)

public:
    // A walk has arrived when the agent is this close to its destination.
    static constexpr float ARRIVAL_DISTANCE = 0.01f;

    Event<BasePeopleView*> OnStopMove;
    Event<BasePeopleView*> OnEscape;

    void Inject(Container& container) override;

    PeopleState State() const { return _state; }
    PeopleAlignment Alignment() const { return _peopleAlignment; }
    IPeopleOwner* Owner() const { return _myOwner.Get(); }
    const TrainConfig* OwnerTrainConfig() const {
        IPeopleOwner* owner = _myOwner.Get();
        return owner ? owner->OwnerTrainConfig() : nullptr;
    }
    int ID() const { return _id; }
    Color GetColor() const { return _color; }
    CollisionListener* GetCollisionListener() const { return _collisionListener.Get(); }
    NavMeshAgent* Agent() const { return _agent.Get(); }

    void Reset() override;
    void Tick(float deltaTime);
    void MoveTo(Vector3 transformPosition, CollisionListener* collisionListener, bool lastMove);
    void MoveBySequence(const std::vector<CollisionListener*>& collisionListeners, int deleteCount, bool escape);
    // The same along tiles as a train keeps them.
    void MoveBySequence(std::span<const Ref<CollisionListener>> collisionListeners, int deleteCount, bool escape);
    // Room for a way of that many tiles, taken before a walk so that starting it allocates nothing.
    void ReserveWay(size_t tiles) { _way.reserve(tiles); }
    // That room, and room for its train's handlers, taken as the level loads.
    void PrepareForBoard(size_t tiles);
    void NextPoint();
    void StopMove();
    void Escape();
    void SetMoveSpeed(float speed);
    void SetPosition(Vector3 position);
    void LookAt(Vector3 position);
    void SetOwner(IPeopleOwner* owner) { _myOwner = owner; }
    void SetId(int id) { _id = id; }
    void Make(PeopleAlignment peopleAlignment) { _peopleAlignment = peopleAlignment; }
    void SetState(PeopleState state) {
        if (_state != state) _state = state;
    }
    void SetColor(Color color);
    void SetNavmesh(bool value);

    void Fields(FieldVisitor& v) override;

private:
    bool Arrived() const;
    // Trims the way just taken to the tiles ahead and starts walking it.
    void FollowWay(int deleteCount, bool escape);
    // Sends the agent to `target`. While the agent is switched off (the boat is sailing) the walk is
    // held, in the frame of whatever carries the passenger, and goes on when it is switched on: a
    // tile on the carried board is still where the walk ends, and no walk ends unwalked.
    void WalkTo(Vector3 target);
    void HoldWalk(Vector3 target);
    // Leaves the tile the passenger stands on or walked to: it no longer rests there.
    void LeaveTile();

    Ref<NavMeshAgent> _agent;
    PeopleMoveType _peopleMoveType = PeopleMoveType::Navmesh;
    Ref<MeshRenderer> _meshRenderer;
    std::vector<int> _materialIds;
    Ref<AnimationPlayer> _animation;

    LevelSystem* _levelSystem = nullptr;
    GameBalanceConfigs* _balance = nullptr;
    PeopleState _state = PeopleState::None;
    PeopleAlignment _peopleAlignment = PeopleAlignment::None;
    Ref<IPeopleOwner> _myOwner;
    int _id = 0;
    Color _color = Color::White();
    Ref<CollisionListener> _collisionListener;
    bool _lastMove = false;
    bool _escape = false;
    std::vector<Ref<CollisionListener>> _way;
    bool _walkHeld = false;
    Vector3 _heldTarget;  // in the parent's space
};

}  // namespace fl
