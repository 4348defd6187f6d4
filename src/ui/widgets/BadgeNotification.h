#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "ui/widgets/BadgeNotificationType.h"

namespace fl {

// A small counter badge on a HUD button. Nothing in the game counts anything for a badge, so a
// redraw always hides it.
class BadgeNotification final : public Component {
    FL_COMPONENT(BadgeNotification)

public:
    BadgeNotificationType Type() const { return _type; }
    int GetCount() const { return 0; }

    void Redraw() { Hide(); }
    void Hide() {
        if (GetGameObject())
            GetGameObject()->SetActive(false);
    }

    void Fields(FieldVisitor& v) override {
        v("_type", _type);
        v("_complete", _complete);
        v("_active", _active);
        v("_text", _text);
    }

private:
    BadgeNotificationType _type = BadgeNotificationType::None;
    Ref<Image> _complete;
    Ref<Image> _active;
    Ref<TextLabel> _text;
};

}  // namespace fl
