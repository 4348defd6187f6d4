#pragma once

#include <string>

#include "platform/scene/FieldVisitor.h"

namespace fl {

// One row of a key-value table with a number value.
struct StringFloatPair {
    std::string key;
    float value = 0.0f;

    void Fields(FieldVisitor& v) {
        v("key", key);
        v("value", value);
    }
    bool operator==(const StringFloatPair&) const = default;
};

}  // namespace fl
