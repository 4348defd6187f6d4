#pragma once

#include "balance/GameParamType.h"
#include "platform/scene/FieldVisitor.h"

namespace fl {

// One skill: the parameter it raises and how price and value grow per skill level.
struct SkillConfig {
    GameParamType Type = GameParamType::None;
    float PriceStep = 0.0f;
    float SkillStep = 0.0f;

    void Fields(FieldVisitor& v) {
        v("Type", Type);
        v("PriceStep", PriceStep);
        v("SkillStep", SkillStep);
    }
    bool operator==(const SkillConfig&) const = default;
};

}  // namespace fl
