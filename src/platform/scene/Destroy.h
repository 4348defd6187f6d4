#pragma once

#include "platform/scene/Object.h"

namespace fl {

// Destroys a scene object (with its subtree) or a component. In play the removal happens at the
// end of the current frame, or once `delaySeconds` of game time have passed; outside play
// (authoring, building templates) it happens at once. OnDestroy runs before removal.
void Destroy(Object* target, float delaySeconds = 0.f);
// Removes the target now, whatever the mode.
void DestroyImmediate(Object* target);

}  // namespace fl
