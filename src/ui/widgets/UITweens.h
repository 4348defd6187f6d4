#pragma once

#include "platform/Runtime.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/RectTransform.h"

namespace fl {

// The running game's tween manager; none outside a runtime (authoring, tools), where widgets
// jump straight to their end values instead.
inline TweenManager* CurrentTweens() {
    Runtime* runtime = Runtime::Current();
    return runtime ? &runtime->Tweens() : nullptr;
}

// Tweens a rectangle's anchored height only, so whatever else moves it sideways is left alone.
// The tween dies with the rectangle.
inline TweenHandle TweenAnchoredY(TweenManager& tweens, fl::RectTransform& rect, float to, float duration) {
    fl::RectTransform* target = &rect;
    return tweens
        .Float([target] { return target->AnchoredPosition().y; },
               [target](float y) {
                   Vector2 position = target->AnchoredPosition();
                   position.y = y;
                   target->SetAnchoredPosition(position);
               },
               to, duration)
        .SetTarget(rect);
}

}  // namespace fl
