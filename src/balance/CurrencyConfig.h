#pragma once

#include <vector>

#include "balance/ParamConfig.h"

namespace fl {

// The price that buys point level Level: one entry per currency.
struct CurrencyConfig {
    int Level = 0;
    std::vector<ParamConfig> Prices;

    void Fields(FieldVisitor& v) {
        v("Level", Level);
        v("Prices", Prices);
    }
    bool operator==(const CurrencyConfig&) const = default;
};

}  // namespace fl
