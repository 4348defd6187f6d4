#pragma once

#include <cstdint>

#include "balance/GameParamType.h"
#include "platform/scene/FieldVisitor.h"

namespace fl {

// One required amount of a resource, as a requirement bubble lists it.
struct RequireItem {
    GameParamType Type = GameParamType::None;
    int32_t Count = 0;

    void Fields(FieldVisitor& v) {
        v("Type", Type);
        v("Count", Count);
    }
};

}  // namespace fl
