#pragma once

#include "platform/scene/EnumNames.h"

namespace fl {

enum class PeopleState { None = 0, Move = 1, Idle = 2, MoveBySequence = 3, Escape = 4 };

// A passenger's place in its train.
enum class PeopleAlignment { None = 0, Middle = 1, First = 2, Last = 3 };

// How a passenger template would move; every walk of this game uses the navigation agent.
enum class PeopleMoveType { None = 0, Navmesh = 1, Transform = 2 };

}  // namespace fl

FL_ENUM_NAMES(fl::PeopleState, {0, "None"}, {1, "Move"}, {2, "Idle"}, {3, "MoveBySequence"}, {4, "Escape"});
FL_ENUM_NAMES(fl::PeopleAlignment, {0, "None"}, {1, "Middle"}, {2, "First"}, {3, "Last"});
FL_ENUM_NAMES(fl::PeopleMoveType, {0, "None"}, {1, "Navmesh"}, {2, "Transform"});
