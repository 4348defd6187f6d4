#pragma once

#include "platform/scene/EnumNames.h"

namespace fl {

// What a badge counts. The game has no counted kinds yet, so every badge stays hidden.
enum class BadgeNotificationType { None = 0 };

}  // namespace fl

FL_ENUM_NAMES(fl::BadgeNotificationType, {0, "None"});
