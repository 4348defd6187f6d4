#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "platform/ui/TextLabel.h"
#include "tools/ITickableSystem.h"

namespace fl {

// A label that hovers just above an item while shown and follows it every frame. The
// composition root registers the one placed in the scene as a ticking system.
class MaxText final : public Component, public ITickableSystem {
    FL_COMPONENT(MaxText)

public:
    static constexpr float HEIGHT = 0.3f;

    // Scene objects are set up by injection; the label starts hidden.
    void Inject(Container&) override { Hide(); }

    void Show(Transform& target, const std::string& text);
    void Hide();
    bool IsShown() const { return _target.Get() != nullptr; }
    void Tick(float deltaTime) override;

    void Fields(FieldVisitor& v) override { v("_text", _text); }

private:
    void Follow();

    Ref<TextLabel> _text;
    Ref<Transform> _target;
};

}  // namespace fl
