/*
 * Scales a window body up on open and down on close, relative to the resting scale ScreenFit gives
 * for it. Both transitions first kill the running tween, then either start a new one or, lacking a
 * rectangle or tweens, complete at once. When no body is passed they use the rectangle cached by
 * Init, so Init has to come first.
 */
#include "ui/animations/ScaleGuiAnim.h"

#include "platform/scene/GameObject.h"
#include "platform/tween/TweenManager.h"
#include "ui/layout/ScreenFit.h"

namespace fl {

// The target, cached rectangle and running tween are not copied; they stay this animation's own.
ScaleGuiAnim* ScaleGuiAnim::CopyFrom(const ScaleGuiAnim* source) {
    if (!source)
        return this;
    DurationShow = source->DurationShow;
    DurationHide = source->DurationHide;
    CurveShow = source->CurveShow;
    CurveHide = source->CurveHide;
    _showStartScale = source->_showStartScale;
    _hideEndScale = source->_hideEndScale;
    return this;
}

fl::RectTransform* ScaleGuiAnim::AnimatedRect(fl::RectTransform* windowRect) const {
    return windowRect ? windowRect : CacheRect.Get();
}

void ScaleGuiAnim::PlayOpenAnimation(fl::RectTransform* windowRect, Callback callback) {
    fl::RectTransform* rect = AnimatedRect(windowRect);
    Tween.Kill(false);
    TweenManager* tweens = Tweens();
    // Nothing to scale or no clock to scale it by: the window must still end up open.
    // A body too big for the screen rests smaller (ScreenFit): the growth ends there.
    const float resting = rect ? ScreenFit::RestingScaleOf(*rect) : 1.f;
    if (!rect || !tweens) {
        if (rect)
            rect->GetTransform().SetLocalScale(Vector3::One() * resting);
        if (callback)
            callback();
        return;
    }
    Transform& transform = rect->GetTransform();
    // With a resting scale of 0.8 and the default start scale of 0.5, the body starts at 0.4 and
    // grows to 0.8.
    transform.SetLocalScale(Vector3::One() * (_showStartScale * resting));
    Tween = tweens->Scale(transform, Vector3::One() * resting, DurationShow)
                .SetEase(CurveShow)
                .SetUpdate(TweenClock::Unscaled)
                .SetTarget(*this)
                .OnComplete(std::move(callback));
}

void ScaleGuiAnim::PlayCloseAnimation(fl::RectTransform* windowRect, Callback callback) {
    fl::RectTransform* rect = AnimatedRect(windowRect);
    Tween.Kill(false);
    TweenManager* tweens = Tweens();
    const float resting = rect ? ScreenFit::RestingScaleOf(*rect) : 1.f;
    if (!rect || !tweens) {
        if (rect)
            rect->GetTransform().SetLocalScale(Vector3::One() * (_hideEndScale * resting));
        if (callback)
            callback();
        return;
    }
    // No start scale is set, so closing during an open shrinks from the size reached. A resting
    // scale of 0.8 and the default 0.7 end at 0.56.
    Tween = tweens->Scale(rect->GetTransform(), Vector3::One() * (_hideEndScale * resting), DurationHide)
                .SetEase(CurveHide)
                .SetUpdate(TweenClock::Unscaled)
                .SetTarget(*this)
                .OnComplete(std::move(callback));
}

}  // namespace fl
