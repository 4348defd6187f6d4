#pragma once

#include "platform/scene/EnumNames.h"

namespace fl {

// Kinds of effect an effect object can play.
enum class FXType { None = 0, Poof = 1 };

}  // namespace fl

FL_ENUM_NAMES(fl::FXType, {0, "None"}, {1, "Poof"});
