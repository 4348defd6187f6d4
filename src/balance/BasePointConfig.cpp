/*
 * Looks up a point's parameter in two steps, first the level entry and then the parameter inside
 * it.
 */
#include "balance/BasePointConfig.h"

#include <algorithm>

#include "platform/io/Format.h"
#include "platform/io/Log.h"

namespace fl {

ParamConfig BasePointConfig::GetParam(int level, GameParamType paramType) const {
    const ParamConfig missing{paramType, 1.0f};
    if (Levels.empty()) {
        Log::Error(Format("BasePointConfig {0}: no level entries, {1} counts as 1", EnumName(Type),
                          EnumName(paramType)));
        return missing;
    }
    auto entry = std::find_if(Levels.begin(), Levels.end(),
                              [level](const PointLevelConfig& config) { return config.Level == level; });
    // Any level without its own entry takes the last one in list order: with entries 1, 2 and 5,
    // asking for 3 or 9 gives 5.
    const PointLevelConfig& levelConfig = entry != Levels.end() ? *entry : Levels.back();
    auto param =
        std::find_if(levelConfig.Params.begin(), levelConfig.Params.end(),
                     [paramType](const ParamConfig& config) { return config.ParamType == paramType; });
    return param != levelConfig.Params.end() ? *param : missing;
}

}  // namespace fl
