#pragma once

#include <vector>

#include "balance/CurrencyConfig.h"
#include "balance/PointLevelConfig.h"
#include "balance/PointType.h"

namespace fl {

// Prices and parameters of one kind of purchasable point.
struct BasePointConfig {
    PointType Type = PointType::None;
    std::vector<CurrencyConfig> Prices;
    std::vector<PointLevelConfig> Levels;

    // The parameter at `level`. A level past the authored ones uses the last authored level, and a
    // parameter that level does not list counts as 1. The answer is a copy: the balance is read-only.
    // With no level entries at all there is nothing to fall back on: that is a content error, logged,
    // and the parameter counts as 1 too rather than reading past the list.
    ParamConfig GetParam(int level, GameParamType paramType) const;

    void Fields(FieldVisitor& v) {
        v("Type", Type);
        v("Prices", Prices);
        v("Levels", Levels);
    }
    bool operator==(const BasePointConfig&) const = default;
};

}  // namespace fl
