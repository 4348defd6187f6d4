#pragma once

#include "platform/scene/EnumNames.h"

namespace fl {

// The kind of a line piece on a tile.
enum class LineType { None = 0, SimpleLine = 1, PointLine = 2, RotationLine = 3, Point = 4 };

}  // namespace fl

FL_ENUM_NAMES(fl::LineType, {0, "None"}, {1, "SimpleLine"}, {2, "PointLine"}, {3, "RotationLine"}, {4, "Point"});
