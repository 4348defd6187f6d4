#pragma once

#include <vector>

#include "platform/container/ComponentPool.h"
#include "platform/events/Event.h"
#include "platform/scene/Ref.h"
#include "puzzle/trains/TrainView.h"
#include "tools/ITickableSystem.h"

namespace fl {

class LevelSystem;

// Owns the trains: hands them out from the pool and takes them back, ticks the live ones and
// passes on the end of any train's move.
class TrainFactory final : public ITickableSystem {
public:
    static constexpr size_t POOL_SIZE = 5;
    static constexpr const char* POOL_GROUP = "TrainView";

    // Raised whenever a live train raises its OnEndMove; TrainEndMove names the train.
    Event<> EndMove;
    Event<TrainView*> TrainEndMove;

    TrainFactory(ComponentPool<TrainView>& trainPool, LevelSystem& levelSystem);
    ~TrainFactory() override;
    TrainFactory(const TrainFactory&) = delete;
    TrainFactory& operator=(const TrainFactory&) = delete;

    // None when the pool has nothing to make trains from.
    TrainView* SpawnTrain();
    void RemoveTrain(TrainView* trainView);
    void TrainViewOnEndMove();
    void TrainViewOnEndMoveOf(TrainView* trainView) { TrainEndMove.Invoke(trainView); }
    void Tick(float deltaTime) override;
    const std::vector<Ref<TrainView>>& Trains() const { return _trains; }
    // Has the pool make up what the level's last one took with it, and readies the next `trains`
    // trains it hands out for a board of `tiles` tiles whose trains carry up to `peoples`
    // passengers, as the level loads: a train that comes aboard later allocates nothing. (A train
    // handed back and out again is one of them, and keeps its room.)
    void PrepareForBoard(size_t trains, size_t tiles, size_t peoples);

private:
    // The level's trains go with its objects; none of them may be ticked afterwards.
    void OnDestroyLevel();

    ComponentPool<TrainView>& _trainPool;
    LevelSystem& _levelSystem;
    std::vector<Ref<TrainView>> _trains;
    // The list as the tick started, kept between ticks so that a frame allocates nothing.
    std::vector<Ref<TrainView>> _ticking;
};

}  // namespace fl
