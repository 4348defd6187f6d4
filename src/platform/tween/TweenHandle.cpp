/*
 * Forwards each call on a handle to the pooled slot it names by index and generation. The slot is
 * looked up again every time through the weak engine reference, so a stale handle falls through to
 * a no-op, false or zero. Setters write plain slot fields, while Kill goes through the engine.
 */
#include "platform/tween/TweenHandle.h"

#include <algorithm>

#include "platform/scene/Object.h"
#include "platform/tween/TweenEngine.h"

namespace fl {

detail::TweenEngine* TweenHandle::Engine() const {
    // The locked shared_ptr is gone once this returns, so the raw pointer lasts only as long as
    // the manager's own reference. Use it within the call and don't store it.
    return _engine.lock().get();
}

detail::TweenSlot* TweenHandle::Slot() const {
    detail::TweenEngine* engine = Engine();
    return engine ? engine->Find(_index, _generation) : nullptr;
}

TweenHandle TweenHandle::SetEase(Ease ease) const {
    if (auto* slot = Slot()) {
        slot->ease = ease;
        // Without this reset, a curve set earlier would still be flagged as the one to use.
        slot->useCurve = false;
    }
    return *this;
}

TweenHandle TweenHandle::SetEase(const AnimationCurve& curve) const {
    if (auto* slot = Slot()) {
        slot->curve = curve;
        slot->useCurve = true;
    }
    return *this;
}

TweenHandle TweenHandle::SetDelay(float seconds) const {
    if (auto* slot = Slot())
        slot->delay = std::max(seconds, 0.0f);
    return *this;
}

TweenHandle TweenHandle::SetLoops(int count, LoopType type) const {
    if (auto* slot = Slot()) {
        // Zero becomes 1 and any negative count becomes -1, or 1 if a sequence already owns the
        // tween: -5 gives -1 alone and 1 inside a sequence. Ownership is tested only at this call.
        slot->loops = count < 0 ? (slot->owner != detail::NO_SLOT ? 1 : -1) : std::max(count, 1);
        slot->loopType = type;
    }
    return *this;
}

TweenHandle TweenHandle::SetUpdate(TweenClock clock) const {
    if (auto* slot = Slot())
        slot->clock = clock;
    return *this;
}

TweenHandle TweenHandle::OnComplete(std::function<void()> callback) const {
    if (auto* slot = Slot())
        slot->onComplete = std::move(callback);
    return *this;
}

TweenHandle TweenHandle::OnUpdate(std::function<void()> callback) const {
    if (auto* slot = Slot())
        slot->onUpdate = std::move(callback);
    return *this;
}

TweenHandle TweenHandle::SetId(int id) const {
    if (auto* slot = Slot()) {
        slot->hasIntId = true;
        slot->intId = id;
    }
    return *this;
}

TweenHandle TweenHandle::SetId(std::string id) const {
    if (auto* slot = Slot())
        slot->stringId = std::move(id);
    return *this;
}

TweenHandle TweenHandle::SetTarget(const Object& target) const {
    // Only the target changes. The bound object stays, so TargetsAlive then needs both to be
    // alive.
    if (auto* slot = Slot())
        slot->target = target.Life();
    return *this;
}

void TweenHandle::Kill(bool complete) const {
    detail::TweenEngine* engine = Engine();
    // The engine's Kill takes an index alone, so the generation must be checked first or a reused
    // slot's new tween would be killed.
    if (engine && engine->Find(_index, _generation))
        engine->Kill(_index, complete);
}

void TweenHandle::Pause() const {
    if (auto* slot = Slot())
        slot->playing = false;
}

void TweenHandle::Play() const {
    if (auto* slot = Slot())
        slot->playing = true;
}

bool TweenHandle::IsActive() const {
    return Slot() != nullptr;
}

bool TweenHandle::IsPlaying() const {
    auto* slot = Slot();
    return slot && slot->playing;
}

float TweenHandle::Elapsed() const {
    auto* slot = Slot();
    if (!slot)
        return 0.0f;
    // Position includes the delay, so it is negative here until the delay ends, hence the clamp.
    // With delay 1, position 3.5 and wrappedTime 4, the result is 4 + 2.5 = 6.5.
    return static_cast<float>(slot->wrappedTime) + std::max(slot->position - slot->delay, 0.0f);
}

float TweenHandle::Duration() const {
    auto* slot = Slot();
    return slot ? slot->duration : 0.0f;
}

}  // namespace fl
