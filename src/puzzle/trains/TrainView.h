#pragma once

#include <vector>

#include "core/BaseView.h"
#include "platform/events/Event.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Ref.h"
#include "puzzle/people/IPeopleOwner.h"
#include "puzzle/people/PeopleEnums.h"

namespace fl {

class AppEventProvider;
class BasePeopleView;
class CollisionListener;
class Container;
class GameBalanceConfigs;
class GridView;
class PeopleFactory;
class PointsFactory;
class SessionSystem;
class TrainFactory;
struct TrainConfig;

// One train of passengers: spawns them in a row, leads the head onto the board's start tile and
// walks them along every path released from either of its ends, like a snake. When its last
// passenger has left through the escape point it returns itself and completes the step.
class TrainView final : public BaseView, public IPeopleOwner {
    FL_COMPONENT(TrainView)

public:
    // Raised when the passenger leading a move has stopped; the second names the train, for
    // whoever follows several trains at once.
    Event<> OnEndMove;
    Event<TrainView*> OnEndMoveOf;

    void Inject(Container& container) override;
    void Reset() override;
    void Tick(float deltaTime) { (void)deltaTime; }

    void SetPosition(Vector3 position);
    // Stores the step config (which must outlive the train: the balance's) and spawns the passengers.
    void SetTrainConfig(const TrainConfig* trainConfig);
    void MoveTrainIntoGrid(CollisionListener* collisionListener);
    // Room for moves on a board of `tiles` tiles with up to `peoples` passengers, taken as the
    // level loads so that coming aboard and releasing paths allocate nothing.
    void PrepareForBoard(size_t tiles, size_t peoples);
    // Moves along a released path (far end first); false when refused, and after starting a
    // one-at-a-time move, whose pieces are not kept.
    bool MovePeople(const std::vector<CollisionListener*>& collisionListeners, PeopleAlignment peopleAlignment);
    // Whether MovePeople would walk this path (far end first) rather than refuse it.
    bool CanMove(const std::vector<CollisionListener*>& collisionListeners) const;

    const TrainConfig* GetTrainConfig() const { return _trainConfig; }
    const TrainConfig* OwnerTrainConfig() const override { return _trainConfig; }
    Color GetColor() const { return _color; }
    const std::vector<Ref<CollisionListener>>& MoveList() const { return _collisionListeners; }

    void Fields(FieldVisitor& v) override;

private:
    bool TogetherNavmeshMove(const std::vector<CollisionListener*>& path, PeopleAlignment alignment);
    void BySequenceNavmeshMove(const std::vector<CollisionListener*>& path, PeopleAlignment alignment);
    // Steps 1 to 3 shared by both modes; returns the passengers in move order.
    const std::vector<BasePeopleView*>& PrepareMove(const std::vector<CollisionListener*>& path,
                                                    PeopleAlignment alignment);
    // Lists them in `_moveOrder`, replacing what it held.
    const std::vector<BasePeopleView*>& PeopleInMoveOrder();
    int IndexInMoveList(const CollisionListener* tile) const;
    bool IsLastStep(const BasePeopleView& people, int tileIndex, size_t peopleCount) const;
    void StepTo(BasePeopleView& people, int tileIndex, bool lastMove);
    void PeopleOnStopMove(BasePeopleView* people);
    void EndSequence();
    void OnTrainStop(BasePeopleView* people);
    void PeopleOnEscape(BasePeopleView* people);
    float SpawnDistance() const;
    float StartSpeed() const;

    Ref<Transform> _peopleSpawnPoint;

    PeopleFactory* _peopleFactory = nullptr;
    TrainFactory* _trainFactory = nullptr;
    AppEventProvider* _appEventProvider = nullptr;
    GameBalanceConfigs* _balance = nullptr;
    Container* _container = nullptr;
    SessionSystem* _sessionSystem = nullptr;
    PointsFactory* _pointsFactory = nullptr;
    Ref<GridView> _gridView;

    const TrainConfig* _trainConfig = nullptr;
    Color _color = Color::White();
    std::vector<Ref<CollisionListener>> _collisionListeners;
    // The passengers as the current move walks them; kept between moves so that a release
    // allocates nothing.
    std::vector<BasePeopleView*> _moveOrder;
    PeopleAlignment _startPeopleAlignment = PeopleAlignment::None;
    PeopleAlignment _endPeopleAlignment = PeopleAlignment::None;
    int _peopleMoveId = 0;
};

}  // namespace fl
