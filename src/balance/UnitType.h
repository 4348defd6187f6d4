/*
 * Numbers the unit kinds and pairs each with its name.
 */
#pragma once

#include "platform/scene/EnumNames.h"

namespace fl {

enum class UnitType { Player = 0, AIUnit = 1, Waiter = 2 };

}  // namespace fl

FL_ENUM_NAMES(fl::UnitType, {0, "Player"}, {1, "AIUnit"}, {2, "Waiter"});
