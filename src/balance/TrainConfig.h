#pragma once

#include "balance/TaskType.h"
#include "platform/math/Color.h"
#include "platform/scene/FieldVisitor.h"

namespace fl {

// One train of a task. A RemoveTrain entry carries the TrainId of the placed train it releases.
struct TrainConfig {
    TaskType Type = TaskType::None;
    int TrainId = 0;
    int PeopleCount = 0;
    int PatternId = 0;
    // All channels zero when not authored, like every other balance value.
    fl::Color Color = fl::Color::Clear();

    void Fields(FieldVisitor& v) {
        v("Type", Type);
        v("TrainId", TrainId);
        v("PeopleCount", PeopleCount);
        v("PatternId", PatternId);
        v("Color", Color);
    }
    bool operator==(const TrainConfig&) const = default;
};

}  // namespace fl
