#pragma once

#include <string>
#include <vector>

#include "platform/scene/FieldVisitor.h"

namespace fl {

// One text of the game: its key and one translation per language, indexed by the Language value.
struct LocalizationData {
    std::string Token;
    std::vector<std::string> Translations;

    void Fields(FieldVisitor& v) {
        v("Token", Token);
        v("Translations", Translations);
    }
};

}  // namespace fl
