/*
 * Supplies what the window transitions share: the rectangle cached by Init, the authored fields
 * and access to the running game's tweens.
 */
#include "ui/animations/BaseUIAnimation.h"

#include "platform/Runtime.h"
#include "ui/animations/CurveField.h"

namespace fl {

void BaseUIAnimation::Init() {
    CacheRect = _target ? _target.Get() : RectTransform();
}

// An override has to run the callback itself; these empty bodies drop it.
void BaseUIAnimation::PlayOpenAnimation(fl::RectTransform*, Callback) {}

void BaseUIAnimation::PlayCloseAnimation(fl::RectTransform*, Callback) {}

void BaseUIAnimation::Fields(FieldVisitor& v) {
    v("_target", _target);
    v("DurationShow", DurationShow);
    v("DurationHide", DurationHide);
    VisitCurve(v, "CurveShow", CurveShow);
    VisitCurve(v, "CurveHide", CurveHide);
}

TweenManager* BaseUIAnimation::Tweens() {
    Runtime* runtime = Runtime::Current();
    return runtime ? &runtime->Tweens() : nullptr;
}

}  // namespace fl
