/*
 * Builds a sequence's timeline by passing each item to the engine with its start time. The slot's
 * duration serves as the running end, and lastStart remembers where the latest appended tween
 * began so that Join can reuse it. Every method returns the same handle, whether or not the item
 * was accepted.
 */
#include "platform/tween/SequenceHandle.h"

#include <algorithm>

#include "platform/tween/TweenEngine.h"

namespace fl {
namespace {

// A handle from another manager names a slot of that manager, not of ours.
bool SameEngine(const detail::TweenEngine* ours, const detail::TweenEngine* theirs) {
    return ours == theirs;
}

}  // namespace

SequenceHandle SequenceHandle::Append(const TweenHandle& tween) const {
    if (auto* slot = Slot()) {
        // Read before AddChild, which moves the end. Appending tweens of 2 s and 1 s to an empty
        // sequence places them at 0 and 2, and a Join after that also starts at 2.
        float start = slot->duration;
        if (SameEngine(Engine(), tween.Engine()) &&
            Engine()->AddChild(_index, tween._index, tween._generation, start))
            slot->lastStart = start;
    }
    return *this;
}

SequenceHandle SequenceHandle::Join(const TweenHandle& tween) const {
    if (auto* slot = Slot(); slot && SameEngine(Engine(), tween.Engine())) {
        Engine()->AddChild(_index, tween._index, tween._generation, slot->lastStart);
    }
    return *this;
}

SequenceHandle SequenceHandle::Insert(float atTime, const TweenHandle& tween) const {
    if (Slot() && SameEngine(Engine(), tween.Engine()))
        Engine()->AddChild(_index, tween._index, tween._generation, atTime);
    return *this;
}

SequenceHandle SequenceHandle::AppendInterval(float seconds) const {
    // No engine call is involved that would refuse a running sequence, so the check is made here.
    if (auto* slot = Slot(); slot && !slot->rendered)
        slot->duration += std::max(seconds, 0.0f);
    return *this;
}

SequenceHandle SequenceHandle::AppendCallback(std::function<void()> callback) const {
    // lastStart stays as it was, so a later Join still lines up with the last appended tween.
    if (auto* slot = Slot())
        Engine()->AddCallback(_index, slot->duration, std::move(callback));
    return *this;
}

SequenceHandle SequenceHandle::InsertCallback(float atTime, std::function<void()> callback) const {
    if (Slot())
        Engine()->AddCallback(_index, atTime, std::move(callback));
    return *this;
}

}  // namespace fl
