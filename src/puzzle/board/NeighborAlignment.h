#pragma once

#include "platform/scene/EnumNames.h"

namespace fl {

// The direction from one cell to a neighbouring cell, in world axes.
enum class NeighborAlignment { None = 0, Right = 1, Left = 2, Forward = 3, Backward = 4 };

}  // namespace fl

FL_ENUM_NAMES(fl::NeighborAlignment, {0, "None"}, {1, "Right"}, {2, "Left"}, {3, "Forward"}, {4, "Backward"});
