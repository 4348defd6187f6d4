#pragma once

#include "platform/scene/Component.h"

namespace fl {

// Groups the colliders of its object and of every object below it (down to a deeper rigidbody):
// a ray cast that hits one of them reports this object, so a hit on any part of a compound body
// names the body. There are no dynamics: nothing falls or pushes, the game only needs the grouping.
// Like the common engine's, it has no enabled state of its own that casts look at.
class Rigidbody final : public Component {
    FL_COMPONENT(Rigidbody)
};

}  // namespace fl
