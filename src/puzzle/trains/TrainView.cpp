#include "puzzle/trains/TrainView.h"

#include <algorithm>

#include "balance/GameBalanceConfigs.h"
#include "balance/TrainConfig.h"
#include "core/AppEventProvider.h"
#include "platform/container/Container.h"
#include "platform/io/Log.h"
#include "platform/scene/GameObject.h"
#include "points/PointsFactory.h"
#include "puzzle/board/CollisionListener.h"
#include "puzzle/board/GridView.h"
#include "puzzle/people/BasePeopleView.h"
#include "puzzle/people/PeopleFactory.h"
#include "puzzle/session/SessionSystem.h"
#include "puzzle/trains/TrainFactory.h"

namespace fl {
namespace {

// Passengers queue up along the world's negative x axis.
const Vector3 QUEUE_DIRECTION(-1.f, 0.f, 0.f);

}  // namespace

void TrainView::Inject(Container& container) {
    _container = &container;
    _peopleFactory = container.TryResolve<PeopleFactory>();
    _trainFactory = container.TryResolve<TrainFactory>();
    _appEventProvider = container.TryResolve<AppEventProvider>();
    _balance = container.TryResolve<GameBalanceConfigs>();
}

void TrainView::Reset() {
    if (_container) {
        if (!_sessionSystem) _sessionSystem = _container->TryResolve<SessionSystem>();
        if (!_pointsFactory) _pointsFactory = _container->TryResolve<PointsFactory>();
    }
    _gridView = _pointsFactory ? _pointsFactory->GetPointViewTypeOf<GridView>(PointType::Grid) : nullptr;
}

float TrainView::SpawnDistance() const { return _balance ? _balance->DefaultBalance().PeopleSpawnDistance : 0.f; }
float TrainView::StartSpeed() const { return _balance ? _balance->DefaultBalance().PeopleStartSpeed : 0.f; }

void TrainView::SetPosition(Vector3 position) { GetTransform().SetPosition(position); }

void TrainView::SetTrainConfig(const TrainConfig* trainConfig) {
    _trainConfig = trainConfig;
    if (!trainConfig || !_peopleFactory) return;
    _color = trainConfig->Color;
    const Transform* spawn = _peopleSpawnPoint.Get();
    const Vector3 origin = spawn ? spawn->Position() : GetTransform().Position();
    const int count = trainConfig->PeopleCount;
    for (int i = 0; i < count; ++i) {
        BasePeopleView* people = _peopleFactory->SpawnPeople();
        if (!people) return;  // the pool has already said why
        people->OnEscape.Add(this, &TrainView::PeopleOnEscape);
        people->GetTransform().SetParent(&GetTransform(), true);
        people->SetId(i);
        people->SetOwner(this);
        people->SetColor(trainConfig->Color);
        people->SetPosition(origin + QUEUE_DIRECTION * (SpawnDistance() * static_cast<float>(i)));
        if (i == 0)
            people->Make(PeopleAlignment::First);
        else if (i == count - 1)
            people->Make(PeopleAlignment::Last);
        else
            people->Make(PeopleAlignment::Middle);
    }
}

void TrainView::MoveTrainIntoGrid(CollisionListener* collisionListener) {
    if (!collisionListener || !_peopleFactory) return;
    const Vector3 start = collisionListener->GetTransform().Position();
    // Listed in the move buffer: no move is under way while the train comes aboard.
    _peopleFactory->GetPeopleByOwner(this, _moveOrder);
    const std::vector<BasePeopleView*>& peoples = _moveOrder;
    for (size_t i = 0; i < peoples.size(); ++i) {
        BasePeopleView* people = peoples[i];
        people->SetMoveSpeed(StartSpeed());
        const Vector3 place = start + QUEUE_DIRECTION * (SpawnDistance() * static_cast<float>(i));
        if (i == 0)
            people->MoveTo(place, collisionListener, true);
        else
            people->MoveTo(place, nullptr, false);
    }
    if (!peoples.empty()) peoples.front()->OnStopMove.Add(this, &TrainView::OnTrainStop);
    // Pooled trains and passengers got their room as the level loaded; any the pool had to make
    // since get it now, before their paths are released.
    const GridView* grid = _gridView.Get();
    const size_t tiles = grid ? grid->GridItems().size() : 0;
    _collisionListeners.reserve(tiles);
    for (BasePeopleView* people : peoples) people->ReserveWay(tiles);
}

// A move on the board lists each tile once at most, and a passenger walks part of it. Pooled
// trains and passengers keep the room for their next lives.
void TrainView::PrepareForBoard(size_t tiles, size_t peoples) {
    _collisionListeners.reserve(tiles);
    _moveOrder.reserve(peoples);
}

bool TrainView::MovePeople(const std::vector<CollisionListener*>& collisionListeners, PeopleAlignment peopleAlignment) {
    const TrainMoveType mode = _balance ? _balance->DefaultBalance().TrainMoveType : TrainMoveType::None;
    switch (mode) {
        case TrainMoveType::TogetherNavmesh:
            return TogetherNavmeshMove(collisionListeners, peopleAlignment);
        case TrainMoveType::BySequenceNavmesh:
            BySequenceNavmeshMove(collisionListeners, peopleAlignment);
            return false;
        case TrainMoveType::TogetherMoveTowards:
        case TrainMoveType::None:
            break;
    }
    // These modes define no movement: the path is refused like a failed move.
    return false;
}

bool TrainView::CanMove(const std::vector<CollisionListener*>& collisionListeners) const {
    const TrainMoveType mode = _balance ? _balance->DefaultBalance().TrainMoveType : TrainMoveType::None;
    if (mode == TrainMoveType::BySequenceNavmesh) return true;
    if (mode != TrainMoveType::TogetherNavmesh || !_peopleFactory) return false;
    // The same count as the move: the path, then the tiles of passengers that are off it, each
    // tile once (counted in place: in any order the distinct tiles are the same).
    const std::vector<Ref<BasePeopleView>>& all = _peopleFactory->Peoples();
    size_t peoples = 0;
    size_t tiles = collisionListeners.size();
    for (auto people = all.begin(); people != all.end(); ++people) {
        const BasePeopleView* alive = people->Get();
        if (!alive || alive->Owner() != this) continue;
        ++peoples;
        const CollisionListener* own = alive->GetCollisionListener();
        if (!own || std::find(collisionListeners.begin(), collisionListeners.end(), own) != collisionListeners.end())
            continue;
        const bool counted = std::any_of(all.begin(), people, [this, own](const Ref<BasePeopleView>& earlier) {
            const BasePeopleView* other = earlier.Get();
            return other && other->Owner() == this && other->GetCollisionListener() == own;
        });
        if (!counted) ++tiles;
    }
    return tiles >= peoples;
}

const std::vector<BasePeopleView*>& TrainView::PeopleInMoveOrder() {
    if (_peopleFactory)
        _peopleFactory->GetPeopleByOwner(this, _moveOrder);
    else
        _moveOrder.clear();
    if (_startPeopleAlignment != PeopleAlignment::First) std::reverse(_moveOrder.begin(), _moveOrder.end());
    return _moveOrder;
}

int TrainView::IndexInMoveList(const CollisionListener* tile) const {
    if (!tile) return -1;
    for (size_t i = 0; i < _collisionListeners.size(); ++i) {
        if (_collisionListeners[i].Get() == tile) return static_cast<int>(i);
    }
    return -1;
}

const std::vector<BasePeopleView*>& TrainView::PrepareMove(const std::vector<CollisionListener*>& path,
                                                           PeopleAlignment alignment) {
    _startPeopleAlignment = alignment;
    if (alignment == PeopleAlignment::First)
        _endPeopleAlignment = PeopleAlignment::Last;
    else if (alignment == PeopleAlignment::Last)
        _endPeopleAlignment = PeopleAlignment::First;
    _collisionListeners.assign(path.begin(), path.end());
    const std::vector<BasePeopleView*>& peoples = PeopleInMoveOrder();
    for (BasePeopleView* people : peoples) {
        people->SetMoveSpeed(StartSpeed());
        CollisionListener* own = people->GetCollisionListener();
        if (own && IndexInMoveList(own) < 0) _collisionListeners.emplace_back(own);
    }
    return peoples;
}

bool TrainView::TogetherNavmeshMove(const std::vector<CollisionListener*>& path, PeopleAlignment alignment) {
    const std::vector<BasePeopleView*>& peoples = PrepareMove(path, alignment);
    if (_collisionListeners.size() < peoples.size()) {
        Log::Info("Can`t move");
        return false;
    }
    bool escape = false;
    const CollisionListener* farEnd = _collisionListeners.empty() ? nullptr : _collisionListeners.front().Get();
    if (farEnd && farEnd->AwaitTrain() && _trainConfig && farEnd->AwaitTrain()->TrainId == _trainConfig->TrainId)
        escape = farEnd->EscapePoint();
    // By index into the train's own buffer: a passenger already where its way ends stops at
    // once, and whoever hears of that runs before the loop goes on.
    for (size_t k = 0; k < peoples.size(); ++k) {
        BasePeopleView* people = peoples[k];
        people->MoveBySequence(_collisionListeners, static_cast<int>(k), escape);
        if (k == 0) people->OnStopMove.Add(this, &TrainView::OnTrainStop);
    }
    // No new path may start while the train walks.
    if (GridView* grid = _gridView.Get()) grid->DisableDrag();
    return true;
}

bool TrainView::IsLastStep(const BasePeopleView& people, int tileIndex, size_t peopleCount) const {
    return (tileIndex == 1 && people.Alignment() == _startPeopleAlignment) ||
           (tileIndex == static_cast<int>(peopleCount) && people.Alignment() == _endPeopleAlignment);
}

void TrainView::StepTo(BasePeopleView& people, int tileIndex, bool lastMove) {
    CollisionListener* tile = _collisionListeners[static_cast<size_t>(tileIndex)].Get();
    const Vector3 target = tile ? tile->GetTransform().Position() : people.GetTransform().Position();
    people.MoveTo(target, tile, lastMove);
    people.OnStopMove.Add(this, &TrainView::PeopleOnStopMove);
}

void TrainView::BySequenceNavmeshMove(const std::vector<CollisionListener*>& path, PeopleAlignment alignment) {
    _peopleMoveId = 0;
    const std::vector<BasePeopleView*>& peoples = PrepareMove(path, alignment);
    if (peoples.empty()) return;
    BasePeopleView& leader = *peoples.front();
    const int index = IndexInMoveList(leader.GetCollisionListener());
    if (index <= 0) {
        EndSequence();  // the leader already stands on the far end (or off the path)
        return;
    }
    StepTo(leader, index - 1, IsLastStep(leader, index, peoples.size()));
}

void TrainView::EndSequence() {
    // A one-at-a-time move ends when its cycle is over. It suspended no drawing, so it restores
    // none either (a task that ended meanwhile keeps the board suspended), but whoever waits for
    // the board to settle must hear of it like of any other move.
    if (_appEventProvider) _appEventProvider->TriggerEvent(AppEventType::Tutorial, GameEvents::PeopleStopped);
    OnEndMove.Invoke();
    OnEndMoveOf.Invoke(this);
}

void TrainView::PeopleOnStopMove(BasePeopleView* people) {
    if (!people) return;
    people->OnStopMove.Remove(this, &TrainView::PeopleOnStopMove);
    const std::vector<BasePeopleView*>& peoples = PeopleInMoveOrder();
    if (peoples.empty()) return;
    ++_peopleMoveId;
    if (_peopleMoveId >= static_cast<int>(peoples.size())) _peopleMoveId = 0;
    BasePeopleView& next = *peoples[static_cast<size_t>(_peopleMoveId)];
    CollisionListener* ownTile = people->GetCollisionListener();
    CollisionListener* nextTile = next.GetCollisionListener();
    if (ownTile && !nextTile) {
        const int last = static_cast<int>(_collisionListeners.size()) - 1;
        if (IndexInMoveList(ownTile) != last) {
            StepTo(next, last, false);
            return;
        }
    } else if (nextTile) {
        const int index = IndexInMoveList(nextTile);
        if (index <= 0) {
            EndSequence();  // back at the passenger on the far end: the sequence is over
            return;
        }
        StepTo(next, index - 1, IsLastStep(next, index, peoples.size()));
        return;
    }
    // Still beside the board: queue up behind the passenger before.
    next.MoveTo(people->GetTransform().Position() + QUEUE_DIRECTION * SpawnDistance(), nullptr, false);
    next.OnStopMove.Add(this, &TrainView::PeopleOnStopMove);
}

void TrainView::OnTrainStop(BasePeopleView* people) {
    if (people) people->OnStopMove.Remove(this, &TrainView::OnTrainStop);
    if (GridView* grid = _gridView.Get()) grid->EnableDrag();
    if (_appEventProvider) _appEventProvider->TriggerEvent(AppEventType::Tutorial, GameEvents::PeopleStopped);
    OnEndMove.Invoke();
    OnEndMoveOf.Invoke(this);
}

void TrainView::PeopleOnEscape(BasePeopleView* people) {
    if (!people) return;
    people->OnEscape.Remove(this, &TrainView::PeopleOnEscape);
    if (_peopleFactory) {
        _peopleFactory->RemovePeople(people);
        if (_peopleFactory->HasPeopleOf(this)) return;
    }
    SessionSystem* session = _sessionSystem;
    if (_trainFactory) _trainFactory->RemoveTrain(this);
    if (session) session->CompleteTarget();
}

void TrainView::Fields(FieldVisitor& v) { v("_peopleSpawnPoint", _peopleSpawnPoint); }

}  // namespace fl
