#pragma once

#include <cstdint>

#include "platform/scene/FieldVisitor.h"

namespace fl {

// One row of a key-value table with a small number key.
struct ByteFloatPair {
    uint8_t key = 0;
    float value = 0.0f;

    // Documents hold the key as a whole number; one outside 0..255 is logged and the key kept,
    // rather than wrapped into some other key.
    void Fields(FieldVisitor& v);
    bool operator==(const ByteFloatPair&) const = default;
};

}  // namespace fl
