#pragma once

#include "tutorial/TargetArrow.h"

namespace fl {

// The pooled target arrow the tutorial places: put once where it should stand, never ticked.
class TargetArrowVariant final : public TargetArrow {
    FL_COMPONENT(TargetArrowVariant)

public:
    void SetPosition(Vector3 position) { GetTransform().SetPosition(position); }
    void Reset() override {}
};

}  // namespace fl
