#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Ease.h"
#include "platform/tween/LoopType.h"
#include "platform/tween/TweenClock.h"

namespace fl {

class Object;

namespace detail {
class TweenEngine;
struct TweenSlot;
}  // namespace detail

// A caller's view of one tween. Cheap to copy and safe to keep: once the tween has completed or
// been killed (or its manager is gone) every call does nothing and IsActive() is false.
// Configuration returns the handle so calls chain; configure before the tween's first update.
class TweenHandle {
public:
    TweenHandle() = default;

    TweenHandle SetEase(Ease ease) const;
    // The curve maps normalized time 0..1 to progress; it replaces the ease.
    TweenHandle SetEase(const AnimationCurve& curve) const;
    // Seconds before the tween starts; start values are read when it ends.
    TweenHandle SetDelay(float seconds) const;
    // count -1 loops forever (once, inside a sequence).
    TweenHandle SetLoops(int count, LoopType type = LoopType::Restart) const;
    TweenHandle SetUpdate(TweenClock clock) const;
    // Runs after the final value is set.
    TweenHandle OnComplete(std::function<void()> callback) const;
    // Runs after every value change.
    TweenHandle OnUpdate(std::function<void()> callback) const;
    TweenHandle SetId(int id) const;
    TweenHandle SetId(std::string id) const;
    // The tween dies silently once target is destroyed, and Kill(target) finds it.
    TweenHandle SetTarget(const Object& target) const;

    // Without complete the values stay where they are and OnComplete never runs; with it the
    // tween jumps to its end value and OnComplete runs.
    void Kill(bool complete = false) const;
    void Complete() const { Kill(true); }
    void Pause() const;
    void Play() const;

    bool IsActive() const;
    bool IsPlaying() const;
    // Seconds played after the delay, every loop included.
    float Elapsed() const;
    // One loop, without the delay; a sequence's timeline length.
    float Duration() const;

protected:
    friend class TweenManager;
    friend class SequenceHandle;
    TweenHandle(std::weak_ptr<detail::TweenEngine> engine, uint32_t index, uint32_t generation)
        : _engine(std::move(engine)), _index(index), _generation(generation) {}

    // The engine and live slot, or none; the engine is owned by the manager, not by the lock.
    detail::TweenEngine* Engine() const;
    detail::TweenSlot* Slot() const;

    std::weak_ptr<detail::TweenEngine> _engine;
    uint32_t _index = 0;
    uint32_t _generation = 0;
};

}  // namespace fl
