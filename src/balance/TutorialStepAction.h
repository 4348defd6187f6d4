/*
 * Lists the actions a tutorial step can ask for and pairs each number with its text name.
 */
#pragma once

#include "platform/scene/EnumNames.h"

namespace fl {

enum class TutorialStepAction { None = 0, StartTutorial = 1, WaitBoat = 2, WaitBoat2 = 3, RemovePeople = 4 };

}  // namespace fl

FL_ENUM_NAMES(fl::TutorialStepAction, {0, "None"}, {1, "StartTutorial"}, {2, "WaitBoat"}, {3, "WaitBoat2"},
              {4, "RemovePeople"});
