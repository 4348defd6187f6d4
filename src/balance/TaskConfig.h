#pragma once

#include <vector>

#include "balance/TrainConfig.h"

namespace fl {

// One task of a level: its trains, played in list order.
struct TaskConfig {
    int TaskId = 0;
    std::vector<TrainConfig> TrainConfigs;

    void Fields(FieldVisitor& v) {
        v("TaskId", TaskId);
        v("TrainConfigs", TrainConfigs);
    }
    bool operator==(const TaskConfig&) const = default;
};

}  // namespace fl
