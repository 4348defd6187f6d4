#pragma once

#include "balance/TaskType.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Image.h"
#include "ui/windows/BaseUIView.h"

namespace fl {

struct TrainConfig;

// One step icon of a task target: tinted with the step's train colour, ticked when done.
class TrainTaskUI final : public BaseUIView {
    FL_COMPONENT(TrainTaskUI)

public:
    TaskType Type() const { return _taskType; }
    // The step shown (the balance's own record, compared by identity); none while free.
    const TrainConfig* GetTrainConfig() const { return _trainConfig; }
    bool Completed() const;

    void SetTrainConfig(const TrainConfig* trainConfig);
    void Clear();
    void Complete();

    void Fields(FieldVisitor& v) override;

private:
    TaskType _taskType = TaskType::None;
    Ref<Image> _image;
    Ref<GameObject> _completeObject;
    const TrainConfig* _trainConfig = nullptr;
};

}  // namespace fl
