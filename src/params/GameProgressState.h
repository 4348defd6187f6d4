/*
 * Names the states of a progress; the table's numbers must match the enum.
 */
#pragma once

#include "platform/scene/EnumNames.h"

namespace fl {

enum class GameProgressState { None = 0, Active = 1, Completed = 2, Paused = 3 };

}  // namespace fl

FL_ENUM_NAMES(fl::GameProgressState, {0, "None"}, {1, "Active"}, {2, "Completed"}, {3, "Paused"});
