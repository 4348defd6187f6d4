#pragma once

#include <string>

#include "platform/events/Event.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/Ref.h"
#include "platform/ui/TextLabel.h"
#include "ui/windows/BaseWindow.h"

namespace fl {

// The tutorial's tip. It only switches its object on and off: no open or close animation, and
// the window system's stack is left alone.
class TutorialWindow final : public BaseWindow {
    FL_COMPONENT(TutorialWindow)

public:
    TutorialWindow() = default;
    TutorialWindow(const TutorialWindow& other) : BaseWindow(other), _tipText(other._tipText) {}

    // Raised when a tip is shown (with its text) and when the tip goes away (the runner traces both).
    Event<const std::string&> TipOpened;
    Event<> TipClosed;

    using BaseWindow::Open;
    void Open(const std::string& text);
    void Close() override;
    bool Showing() const;
    std::string TipText() const;

    void Fields(FieldVisitor& v) override {
        BaseWindow::Fields(v);
        v("_tipText", _tipText);
    }

private:
    Ref<TextLabel> _tipText;
};

}  // namespace fl
