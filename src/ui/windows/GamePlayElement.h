#pragma once

#include "platform/scene/EnumNames.h"

namespace fl {

// Kinds of HUD element. Soft and Hard share their values with GameParamType, so a currency
// parameter type finds its counter.
enum class GamePlayElement { None = 0, Soft = 1, Hard = 2, SkillsButton = 3 };

}  // namespace fl

FL_ENUM_NAMES(fl::GamePlayElement, {0, "None"}, {1, "Soft"}, {2, "Hard"}, {3, "SkillsButton"});
