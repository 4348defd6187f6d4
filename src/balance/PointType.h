#pragma once

#include "platform/scene/EnumNames.h"

namespace fl {

// The kind of a purchasable point. Set on each point in the level scenes and matched against
// BasePointConfig.Type, so the values are fixed.
enum class PointType {
    None = 0,
    Grid = 1,
    SpawnGridView = 2,
    CarSpawner = 3,
    BuyPoint = 4,
    NextLevelPoint = 5,
    PropsMovement = 6,
    Boat = 7,
};

}  // namespace fl

FL_ENUM_NAMES(fl::PointType, {0, "None"}, {1, "Grid"}, {2, "SpawnGridView"}, {3, "CarSpawner"},
              {4, "BuyPoint"}, {5, "NextLevelPoint"}, {6, "PropsMovement"}, {7, "Boat"});
