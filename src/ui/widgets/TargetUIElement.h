#pragma once

#include <vector>

#include "platform/scene/Ref.h"
#include "ui/widgets/TrainTaskUI.h"
#include "ui/windows/BaseUIView.h"

namespace fl {

struct TaskConfig;

// The HUD widget of one task: an icon per step, of the step's kind, in task order.
class TargetUIElement final : public BaseUIView {
    FL_COMPONENT(TargetUIElement)

public:
    // The task shown (the balance's own record); none before SetTask.
    const TaskConfig* Config() const { return _taskConfig; }
    const std::vector<Ref<TrainTaskUI>>& TrainTaskUis() const { return _trainTaskUis; }

    void Reset();
    void SetTask(const TaskConfig& taskConfig);
    void Complete(const TrainConfig& trainConfig);

    void Fields(FieldVisitor& v) override { v("_trainTaskUis", _trainTaskUis); }

private:
    std::vector<Ref<TrainTaskUI>> _trainTaskUis;
    const TaskConfig* _taskConfig = nullptr;
};

}  // namespace fl
