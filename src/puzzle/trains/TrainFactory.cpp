#include "puzzle/trains/TrainFactory.h"

#include <algorithm>

#include "core/LevelSystem.h"
#include "core/LevelView.h"

namespace fl {

TrainFactory::TrainFactory(ComponentPool<TrainView>& trainPool, LevelSystem& levelSystem)
    : _trainPool(trainPool), _levelSystem(levelSystem) {
    _levelSystem.OnDestroyLevel.Add(this, &TrainFactory::OnDestroyLevel);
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

void TrainFactory::RemoveTrain(TrainView* trainView) {
    if (!trainView) return;
    trainView->OnEndMove.Remove(this, &TrainFactory::TrainViewOnEndMove);
    trainView->OnEndMoveOf.Remove(this, &TrainFactory::TrainViewOnEndMoveOf);
    _trainPool.Despawn(trainView);
    if (auto found = std::find(_trains.begin(), _trains.end(), trainView); found != _trains.end()) _trains.erase(found);
}

void TrainFactory::TrainViewOnEndMove() { EndMove.Invoke(); }

void TrainFactory::Tick(float deltaTime) {
    const std::vector<Ref<TrainView>> trains = _trains;
    for (const Ref<TrainView>& train : trains) {
        if (TrainView* alive = train.Get()) alive->Tick(deltaTime);
    }
}

void TrainFactory::OnDestroyLevel() {
    // Trains on the level go with its objects; any kept elsewhere go back to the pool.
    const std::vector<Ref<TrainView>> trains = std::move(_trains);
    _trains.clear();
    const LevelView* level = _levelSystem.CurrentLevel();
    for (const Ref<TrainView>& train : trains) {
        TrainView* alive = train.Get();
        if (!alive) continue;
        alive->OnEndMove.Remove(this, &TrainFactory::TrainViewOnEndMove);
        alive->OnEndMoveOf.Remove(this, &TrainFactory::TrainViewOnEndMoveOf);
        if (!(level && alive->GetTransform().IsChildOf(level->GetTransform()))) _trainPool.Despawn(alive);
    }
}

}  // namespace fl
