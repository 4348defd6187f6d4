#pragma once

#include "platform/scene/FieldVisitor.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "ui/windows/BaseWindow.h"

namespace fl {

class LoadingSystem;

// The start-up screen: a bar and a percentage that follow the loading pipeline's progress.
class LoadingWindow final : public BaseWindow {
    FL_COMPONENT(LoadingWindow)

public:
    LoadingWindow() = default;
    LoadingWindow(const LoadingWindow& other)
        : BaseWindow(other), _progress(other._progress), _progressText(other._progressText) {}

    // Listens to the pipeline's progress for the window's whole life.
    void Inject(Container& container) override;
    void Construct(LoadingSystem& loading);

    // `value` from 0 to 1: the bar's fill, and the text "{0}%" of value x 100 ("50%").
    void UpdateProgress(float value);

    void Fields(FieldVisitor& v) override;

private:
    Ref<Image> _progress;
    Ref<TextLabel> _progressText;
};

}  // namespace fl
