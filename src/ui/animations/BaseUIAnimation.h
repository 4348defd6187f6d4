#pragma once

#include <functional>

#include "platform/scene/FieldVisitor.h"
#include "platform/scene/Ref.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/RectTransform.h"
#include "ui/windows/BaseUIView.h"

namespace fl {

class TweenManager;

// Base of the window transitions. A window hands each animation its body (the "Window" child, or
// none) and a completion action; the window counts as opened or closed when that action runs.
// Transitions run on the unscaled clock, so pausing the game through the time scale never
// leaves a window half open.
class BaseUIAnimation : public BaseUIView {
public:
    using Callback = std::function<void()>;

    static constexpr float DEFAULT_DURATION_SHOW = 0.3f;
    static constexpr float DEFAULT_DURATION_HIDE = 0.1f;

    BaseUIAnimation() = default;
    // Authored settings only: a copy caches its own rectangle and has no running tween.
    BaseUIAnimation(const BaseUIAnimation& other)
        : BaseUIView(other),
          DurationShow(other.DurationShow),
          DurationHide(other.DurationHide),
          CurveShow(other.CurveShow),
          CurveHide(other.CurveHide),
          _target(other._target) {}

    virtual void Init();
    virtual void PlayOpenAnimation(fl::RectTransform* windowRect, Callback callback);
    virtual void PlayCloseAnimation(fl::RectTransform* windowRect, Callback callback);

    float DurationShow = DEFAULT_DURATION_SHOW;
    float DurationHide = DEFAULT_DURATION_HIDE;
    AnimationCurve CurveShow = AnimationCurve::EaseInOut(0.f, 0.f, 1.f, 1.f);
    AnimationCurve CurveHide = AnimationCurve::EaseInOut(0.f, 0.f, 1.f, 1.f);
    // `_target` if set, else this component's own rectangle; set by Init.
    Ref<fl::RectTransform> CacheRect;
    // The latest transition.
    TweenHandle Tween;

    fl::RectTransform* Target() const { return _target.Get(); }
    void SetTarget(fl::RectTransform* target) { _target = target; }

    void Fields(FieldVisitor& v) override;

protected:
    // The running game's tweens; none outside a runtime, where transitions finish at once.
    static TweenManager* Tweens();

    Ref<fl::RectTransform> _target;
};

}  // namespace fl
