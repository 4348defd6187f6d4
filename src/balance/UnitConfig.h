#pragma once

#include <vector>

#include "balance/ParamConfig.h"
#include "balance/UnitType.h"

namespace fl {

// Starting parameters of a unit; only the avatar elements read it.
struct UnitConfig {
    fl::UnitType UnitType = fl::UnitType::Player;
    std::vector<ParamConfig> ParamConfigs;

    void Fields(FieldVisitor& v) {
        v("UnitType", UnitType);
        v("ParamConfigs", ParamConfigs);
    }
    bool operator==(const UnitConfig&) const = default;
};

}  // namespace fl
