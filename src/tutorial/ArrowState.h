/*
 * Tells whether a target arrow is untouched, shown or hidden.
 */
#pragma once

#include "platform/scene/EnumNames.h"

namespace fl {

enum class ArrowState { None = 0, Show = 1, Hide = 2 };

}  // namespace fl

FL_ENUM_NAMES(fl::ArrowState, {0, "None"}, {1, "Show"}, {2, "Hide"});
