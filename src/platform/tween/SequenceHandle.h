#pragma once

#include <functional>
#include <string>

#include "platform/tween/TweenHandle.h"

namespace fl {

// A timeline of tweens, pauses and callbacks. Items are added before the sequence's first
// update; after that the timeline is fixed and additions are ignored. A tween put in a sequence
// is driven by it alone, and dies with it.
class SequenceHandle : public TweenHandle {
public:
    SequenceHandle() = default;

    // At the current end of the timeline.
    SequenceHandle Append(const TweenHandle& tween) const;
    // Alongside the previous Append or Join, starting at the same time.
    SequenceHandle Join(const TweenHandle& tween) const;
    SequenceHandle Insert(float atTime, const TweenHandle& tween) const;
    SequenceHandle AppendInterval(float seconds) const;
    // Runs once each time the timeline passes it going forward.
    SequenceHandle AppendCallback(std::function<void()> callback) const;
    SequenceHandle InsertCallback(float atTime, std::function<void()> callback) const;

    // The tween configuration, returning the sequence so chains keep going. An ease set through
    // the base handle has no effect on a sequence.
    SequenceHandle SetDelay(float seconds) const { return Same(TweenHandle::SetDelay(seconds)); }
    SequenceHandle SetLoops(int count, LoopType type = LoopType::Restart) const {
        return Same(TweenHandle::SetLoops(count, type));
    }
    SequenceHandle SetUpdate(TweenClock clock) const { return Same(TweenHandle::SetUpdate(clock)); }
    SequenceHandle OnComplete(std::function<void()> callback) const {
        return Same(TweenHandle::OnComplete(std::move(callback)));
    }
    SequenceHandle OnUpdate(std::function<void()> callback) const {
        return Same(TweenHandle::OnUpdate(std::move(callback)));
    }
    SequenceHandle SetId(int id) const { return Same(TweenHandle::SetId(id)); }
    SequenceHandle SetId(std::string id) const { return Same(TweenHandle::SetId(std::move(id))); }
    SequenceHandle SetTarget(const Object& target) const { return Same(TweenHandle::SetTarget(target)); }

private:
    friend class TweenManager;
    explicit SequenceHandle(const TweenHandle& handle) : TweenHandle(handle) {}
    SequenceHandle Same(const TweenHandle&) const { return *this; }
};

}  // namespace fl
