#pragma once

#include <vector>

#include "platform/scene/FieldVisitor.h"
#include "platform/scene/Ref.h"

namespace fl {

class CollisionListener;

// A numbered set of tiles that become the targets of a train whose PatternId names it.
struct PatternConfig {
    int Id = 0;
    std::vector<Ref<CollisionListener>> CollisionListeners;

    void Fields(FieldVisitor& v) {
        v("Id", Id);
        v("CollisionListeners", CollisionListeners);
    }
};

}  // namespace fl
