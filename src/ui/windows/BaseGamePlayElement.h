#pragma once

#include "platform/math/Vector2.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "ui/windows/BaseUIView.h"
#include "ui/windows/GamePlayElement.h"

namespace fl {

class WindowsSystem;

// A HUD element other systems find by its kind, lift above the windows and put back.
class BaseGamePlayElement : public BaseUIView {
    FL_COMPONENT(BaseGamePlayElement)

public:
    BaseGamePlayElement() = default;
    // The kind only: a copy records its own place at Init.
    BaseGamePlayElement(const BaseGamePlayElement& other) : BaseUIView(other), _type(other._type) {}

    GamePlayElement Type() const { return _type; }
    WindowsSystem* Windows = nullptr;

    // Records the windows system, the current parent, the rectangle and its anchored position.
    virtual void Init(WindowsSystem& windows);
    // Back under the recorded parent (world position kept), then at the recorded anchored position.
    virtual void RestorePosition();

    Transform* RecordedParent() const { return _parent.Get(); }
    Vector2 DefaultPos() const { return _defaultPos; }

    void Fields(FieldVisitor& v) override { v("_type", _type); }

protected:
    GamePlayElement _type = GamePlayElement::None;
    Ref<Transform> _parent;
    Ref<fl::RectTransform> _rect;
    Vector2 _defaultPos{};
};

}  // namespace fl
