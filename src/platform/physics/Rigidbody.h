#pragma once

#include "platform/scene/Component.h"

namespace fl {

// Groups the colliders of its object and of every object below it (down to a deeper rigidbody):
// a ray cast that hits one of them reports this object, so a hit on any part of a compound body
// names the body. There are no dynamics: nothing falls or pushes, the game only needs the grouping.
// Like the common engine's, it has no enabled state of its own that casts look at.
class Rigidbody final : public Component {
    FL_COMPONENT(Rigidbody)

public:
    Rigidbody() { ++_liveCount; }
    Rigidbody(const Rigidbody& other) : Component(other) { ++_liveCount; }
    ~Rigidbody() override { --_liveCount; }

    // How many exist, templates included: with none, a hit needs no walk up the hierarchy for one.
    static int LiveCount() { return _liveCount; }

private:
    static inline int _liveCount = 0;
};

}  // namespace fl
