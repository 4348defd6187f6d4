#pragma once

#include "platform/scene/EnumNames.h"

namespace fl {

// Whether a train step places the train on the grid or sends it out through an escape tile.
enum class TaskType { None = 0, SetTrain = 1, RemoveTrain = 2 };

}  // namespace fl

FL_ENUM_NAMES(fl::TaskType, {0, "None"}, {1, "SetTrain"}, {2, "RemoveTrain"});
