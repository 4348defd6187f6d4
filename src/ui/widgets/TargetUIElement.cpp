/*
 * Deals a task's steps out to icon slots of the same type and marks them as they are completed.
 * SetTask only fills slots without a step, so Reset has to run before another task is shown.
 */
#include "ui/widgets/TargetUIElement.h"

#include "balance/TaskConfig.h"

namespace fl {

void TargetUIElement::Reset() {
    _taskConfig = nullptr;
    for (const Ref<TrainTaskUI>& icon : _trainTaskUis) {
        if (TrainTaskUI* slot = icon.Get()) {
            slot->GetGameObject()->SetActive(false);
            slot->Clear();
        }
    }
}

void TargetUIElement::SetTask(const TaskConfig& taskConfig) {
    _taskConfig = &taskConfig;
    for (const TrainConfig& step : taskConfig.TrainConfigs) {
        for (const Ref<TrainTaskUI>& icon : _trainTaskUis) {
            TrainTaskUI* slot = icon.Get();
            // Two steps of one type take two slots in list order; a step without a matching free
            // slot gets no icon.
            if (!slot || slot->Type() != step.Type || slot->GetTrainConfig()) continue;
            slot->SetTrainConfig(&step);
            slot->GetGameObject()->SetActive(true);
            break;
        }
    }
}

void TargetUIElement::Complete(const TrainConfig& trainConfig) {
    for (const Ref<TrainTaskUI>& icon : _trainTaskUis) {
        // Steps are matched by address, so pass the shown task's own record; an equal copy finds
        // nothing.
        if (TrainTaskUI* slot = icon.Get(); slot && slot->GetTrainConfig() == &trainConfig) {
            slot->Complete();
            return;
        }
    }
}

}  // namespace fl
