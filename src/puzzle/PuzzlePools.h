#pragma once

#include <functional>

#include "platform/container/ComponentPool.h"
#include "puzzle/people/PeopleFactory.h"
#include "puzzle/trains/TrainFactory.h"

namespace fl {

// Binds the passenger pool (20 under "BasePeopleView") and the train pool (5 under "TrainView"),
// each made from the template its provider gives.
inline void BindPuzzlePools(Container& container, std::function<const BasePeopleView*()> people,
                            std::function<const TrainView*()> trains) {
    BindComponentPool<BasePeopleView>(container, std::move(people), PeopleFactory::POOL_SIZE, PeopleFactory::POOL_GROUP);
    BindComponentPool<TrainView>(container, std::move(trains), TrainFactory::POOL_SIZE, TrainFactory::POOL_GROUP);
}

}  // namespace fl
