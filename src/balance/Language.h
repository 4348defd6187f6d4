#pragma once

#include "platform/scene/EnumNames.h"

namespace fl {

// A language's value is also the index of its column in a localisation entry's translations.
enum class Language { None = -1, Ru = 0, En = 1 };

}  // namespace fl

FL_ENUM_NAMES(fl::Language, {-1, "None"}, {0, "Ru"}, {1, "En"});
