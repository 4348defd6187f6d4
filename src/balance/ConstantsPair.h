#pragma once

#include <string>

#include "platform/scene/FieldVisitor.h"

namespace fl {

// One row of a key-value table kept as text.
struct ConstantsPair {
    std::string key;
    std::string value;

    void Fields(FieldVisitor& v) {
        v("key", key);
        v("value", value);
    }
    bool operator==(const ConstantsPair&) const = default;
};

}  // namespace fl
