#pragma once

#include <vector>

#include "balance/ParamConfig.h"

namespace fl {

// A point's parameters once it has reached Level.
struct PointLevelConfig {
    int Level = 0;
    std::vector<ParamConfig> Params;

    void Fields(FieldVisitor& v) {
        v("Level", Level);
        v("Params", Params);
    }
    bool operator==(const PointLevelConfig&) const = default;
};

}  // namespace fl
