#pragma once

#include "balance/GameParamType.h"
#include "platform/scene/FieldVisitor.h"

namespace fl {

// Part of the balance format, though nothing in this game hands out rewards yet.
struct Reward {
    GameParamType Type = GameParamType::None;
    int Id = 0;
    float Amount = 0.0f;

    void Fields(FieldVisitor& v) {
        v("Type", Type);
        v("Id", Id);
        v("Amount", Amount);
    }
    bool operator==(const Reward&) const = default;
};

}  // namespace fl
