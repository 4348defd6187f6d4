#pragma once

#include "balance/GameParamType.h"
#include "platform/scene/FieldVisitor.h"

namespace fl {

// One parameter value; in a price list ParamType is the currency and BaseValue the amount.
struct ParamConfig {
    fl::GameParamType ParamType = fl::GameParamType::None;
    float BaseValue = 0.0f;

    void Fields(FieldVisitor& v) {
        v("ParamType", ParamType);
        v("BaseValue", BaseValue);
    }
    bool operator==(const ParamConfig&) const = default;
};

}  // namespace fl
