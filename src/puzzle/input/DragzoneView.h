#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/FieldVisitor.h"

namespace fl {

// Marks the area of a level where paths are drawn; path drawing itself does not read it.
class DragzoneView final : public Component {
    FL_COMPONENT(DragzoneView)

public:
    float YOffset() const { return _yOffset; }
    void Fields(FieldVisitor& v) override { v("YOffset", _yOffset); }

private:
    float _yOffset = 0.f;
};

}  // namespace fl
