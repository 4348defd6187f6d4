#pragma once

#include "content/Templates.h"
#include "platform/container/Container.h"

namespace fl {

// Binds the widget pools of the scene, each made from the catalogue's template of its type and
// pre-filled when the container starts: MessageUI (10, "Messages"), ResourceBubbleUI (10,
// "ResourceBubbles"), Bubble (20, "Bubbles"), ProgressBarView (20, "ProgressBars") and BubbleView
// (10, "BubbleViews"), with the hand-out wrapper UIFactory takes for each. The task-target pool
// comes from BindTargetUIPool, bound by the code that knows the element type.
void BindUIPools(Container& container, Templates& templates);

}  // namespace fl
