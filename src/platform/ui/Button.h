#pragma once

#include "platform/events/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/FieldVisitor.h"

namespace fl {

// A clickable control. The UI input system clicks it when a press and a release both land on it;
// its hit area is its own RectTransform. A button that is not interactable still takes the
// pointer (it is drawn, so it covers what lies below) but never clicks.
class Button final : public Component {
    FL_COMPONENT(Button)

public:
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    // Enabled, on an object active in the hierarchy, and interactable.
    bool CanClick() const;

    // Raises OnClick when the button can be clicked; returns whether it did.
    bool Click();

    Event<> OnClick;

    void Fields(FieldVisitor& v) override { v("_interactable", _interactable); }

private:
    bool _interactable = true;
};

}  // namespace fl
