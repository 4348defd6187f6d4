/*
 * Lends trains from a pool, ticks those in its list and turns each train's two end-of-move events
 * into the factory's own. The handlers go on in SpawnTrain and come off on both ways out,
 * RemoveTrain and OnDestroyLevel.
 */
#include "puzzle/trains/TrainFactory.h"

#include <algorithm>

#include "core/LevelSystem.h"
#include "puzzle/LevelRelease.h"

namespace fl {

TrainFactory::TrainFactory(ComponentPool<TrainView>& trainPool, LevelSystem& levelSystem)
    : _trainPool(trainPool), _levelSystem(levelSystem) {
    _levelSystem.OnDestroyLevel.Add(this, &TrainFactory::OnDestroyLevel);
    _trains.reserve(POOL_SIZE);
    _ticking.reserve(POOL_SIZE);
}

TrainFactory::~TrainFactory() { _levelSystem.OnDestroyLevel.Remove(this, &TrainFactory::OnDestroyLevel); }

TrainView* TrainFactory::SpawnTrain() {
    TrainView* train = _trainPool.Spawn();
    if (!train) return nullptr;
    train->OnEndMove.Add(this, &TrainFactory::TrainViewOnEndMove);
    train->OnEndMoveOf.Add(this, &TrainFactory::TrainViewOnEndMoveOf);
    _trains.emplace_back(train);
    return train;
}

void TrainFactory::PrepareForBoard(size_t trains, size_t tiles, size_t peoples) {
    _trainPool.Refill(trains);
    _trainPool.ForEachNext(trains, [tiles, peoples](TrainView& train) {
        // This factory's own handlers, subscribed as the train is handed out.
        train.OnEndMove.Reserve(1);
        train.OnEndMoveOf.Reserve(1);
        train.PrepareForBoard(tiles, peoples);
    });
}

void TrainFactory::RemoveTrain(TrainView* trainView) {
    if (!trainView) return;
    // Taken off before the train goes back to the pool: SpawnTrain subscribes again, and a reused
    // train would otherwise report each move twice.
    trainView->OnEndMove.Remove(this, &TrainFactory::TrainViewOnEndMove);
    trainView->OnEndMoveOf.Remove(this, &TrainFactory::TrainViewOnEndMoveOf);
    _trainPool.Despawn(trainView);
    if (auto found = std::find(_trains.begin(), _trains.end(), trainView); found != _trains.end()) _trains.erase(found);
}

// A train raises OnEndMove before OnEndMoveOf, so listeners of EndMove run before those of
// TrainEndMove.
void TrainFactory::TrainViewOnEndMove() { EndMove.Invoke(); }

void TrainFactory::Tick(float deltaTime) {
    // A tick may end in RemoveTrain or a new spawn, which would upset a walk over _trains itself;
    // a train added meanwhile waits for the next frame.
    _ticking.assign(_trains.begin(), _trains.end());
    for (const Ref<TrainView>& train : _ticking) {
        if (TrainView* alive = train.Get()) alive->Tick(deltaTime);
    }
    _ticking.clear();
}

void TrainFactory::OnDestroyLevel() {
    ReleaseWithLevel(_trains, _trainPool, _levelSystem.CurrentLevel(), [this](TrainView& train) {
        train.OnEndMove.Remove(this, &TrainFactory::TrainViewOnEndMove);
        train.OnEndMoveOf.Remove(this, &TrainFactory::TrainViewOnEndMoveOf);
    });
}

}  // namespace fl
