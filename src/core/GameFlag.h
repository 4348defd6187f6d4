#pragma once

#include "platform/scene/EnumNames.h"

namespace fl {

// One-time milestones kept in the save.
enum class GameFlag { None = 0, TutorialFinished = 1 };

// Where a spend happens; it does not change the spend.
enum class SpendCurrencyPlace { None = 0, HardReturnToGameWindow = 1 };

}  // namespace fl

FL_ENUM_NAMES(fl::GameFlag, {0, "None"}, {1, "TutorialFinished"});
FL_ENUM_NAMES(fl::SpendCurrencyPlace, {0, "None"}, {1, "HardReturnToGameWindow"});
