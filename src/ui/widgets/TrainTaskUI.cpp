/*
 * Ties an icon to one step of a task and tints it in the step's colour. Completion is stored only
 * as the active state of the mark object.
 */
#include "ui/widgets/TrainTaskUI.h"

#include "balance/TrainConfig.h"

namespace fl {

bool TrainTaskUI::Completed() const {
    const GameObject* mark = _completeObject.Get();
    return mark && mark->ActiveSelf();
}

void TrainTaskUI::SetTrainConfig(const TrainConfig* trainConfig) {
    _trainConfig = trainConfig;
    if (Image* image = _image.Get(); image && trainConfig) image->SetColor(trainConfig->Color);
}

// The type stays, so the slot can be matched again; the tint also remains until the next step sets
// it.
void TrainTaskUI::Clear() {
    _trainConfig = nullptr;
    if (GameObject* mark = _completeObject.Get()) mark->SetActive(false);
}

void TrainTaskUI::Complete() {
    if (GameObject* mark = _completeObject.Get()) mark->SetActive(true);
}

void TrainTaskUI::Fields(FieldVisitor& v) {
    v("_taskType", _taskType);
    v("_image", _image);
    v("_completeObject", _completeObject);
}

}  // namespace fl
