#pragma once

#include <vector>

#include "balance/TaskConfig.h"

namespace fl {

// The tasks of level Id, played in list order. With two entries of one Id the first is used.
struct LevelConfig {
    int Id = 0;
    std::vector<fl::TaskConfig> TaskConfig;

    void Fields(FieldVisitor& v) {
        v("Id", Id);
        v("TaskConfig", TaskConfig);
    }
    bool operator==(const LevelConfig&) const = default;
};

}  // namespace fl
