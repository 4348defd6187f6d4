#pragma once

#include "platform/scene/EnumNames.h"

namespace fl {

// Where in the game an ad is asked for; sent with every ad event.
enum class AdPlacement { None = 0 };

}  // namespace fl

FL_ENUM_NAMES(fl::AdPlacement, {0, "None"});
