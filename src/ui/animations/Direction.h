#pragma once

#include "platform/scene/EnumNames.h"

namespace fl {

// A side of the screen: where a panel slides off to, and other tools' headings.
enum class Direction { None = 0, Up = 1, Right = 2, Down = 3, Left = 4 };

}  // namespace fl

FL_ENUM_NAMES(fl::Direction, {0, "None"}, {1, "Up"}, {2, "Right"}, {3, "Down"}, {4, "Left"});
