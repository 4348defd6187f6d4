#pragma once

#include "platform/scene/Component.h"

namespace fl {

// Marks the canvas that world-space widgets (bubbles, progress bars) are parented to.
class WorldSpaceCanvas final : public Component {
    FL_COMPONENT(WorldSpaceCanvas)
};

}  // namespace fl
