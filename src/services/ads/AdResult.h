#pragma once

#include "platform/scene/EnumNames.h"

namespace fl {

// How an ad ended, as the ad network reports it. AdSystem::AdResult names the same type.
enum class AdResult { Watched = 0, Clicked = 1, Canceled = 2, ErrorLoaded = 3, ErrorDisplay = 4 };

}  // namespace fl

FL_ENUM_NAMES(fl::AdResult, {0, "Watched"}, {1, "Clicked"}, {2, "Canceled"}, {3, "ErrorLoaded"},
              {4, "ErrorDisplay"});
