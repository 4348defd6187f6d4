/*
 * Moves a panel between its resting anchored position and an off-screen one. Init must run while
 * the panel is at rest, since the position it records is where opening ends. Both transitions go
 * through Slide, which tweens the panel or, with no tweens to use, places it at the end and
 * completes at once. CalculateOffscreenPos derives the off-screen position from the anchors, size
 * and current position.
 */
#include "ui/animations/PositionGuiAnim.h"

#include "platform/tween/TweenManager.h"
#include "tools/MathExtensionMethods.h"

namespace fl {

void PositionGuiAnim::Init() {
    if (fl::RectTransform* rect = RectTransform())
        _defaultPos = rect->AnchoredPosition();
    BaseUIAnimation::Init();
}

void PositionGuiAnim::Slide(Vector2 to, float duration, const AnimationCurve& curve, Callback callback) {
    fl::RectTransform* rect = RectTransform();
    TweenManager* tweens = Tweens();
    if (!rect || !tweens) {
        if (rect)
            rect->SetAnchoredPosition(to);
        if (callback)
            callback();
        return;
    }
    // The tween dies with the rectangle, so the raw pointer is never followed after it.
    Tween = tweens
                ->AnchorPos(
                    *rect, [rect] { return rect->AnchoredPosition(); },
                    [rect](Vector2 position) { rect->SetAnchoredPosition(position); }, to, duration)
                .SetEase(curve)
                .SetUpdate(TweenClock::Unscaled)
                .OnComplete(std::move(callback));
}

void PositionGuiAnim::PlayOpenAnimation(fl::RectTransform*, Callback callback) {
    // Opening jumps to the off-screen position wherever the panel stands; closing sets no start
    // and leaves from the current position.
    if (fl::RectTransform* rect = RectTransform())
        rect->SetAnchoredPosition(_outOffScreenPos);
    Slide(_defaultPos.value_or(Vector2{}), DurationShow, CurveShow, std::move(callback));
}

void PositionGuiAnim::PlayCloseAnimation(fl::RectTransform*, Callback callback) {
    Slide(_outOffScreenPos, DurationHide, CurveHide, std::move(callback));
}

void PositionGuiAnim::CalculateOffscreenPos() {
    // A direction already set is kept. None is replaced for good by the edge the anchors hug, or
    // by Up when they hug none.
    if (_direction == Direction::None) {
        _direction = GetHideDirection();
        if (_direction == Direction::None)
            _direction = Direction::Up;
    }
    fl::RectTransform* rect = RectTransform();
    if (!rect)
        return;
    // Measured from where the panel stands now, so it should be at rest: at (0, -50), 200 high and
    // going Up, the delta is (0, 250) and the result (0, 200).
    _outOffScreenPos = rect->AnchoredPosition() + GetOutOffScreenDelta(_direction);
}

Direction PositionGuiAnim::GetHideDirection() {
    fl::RectTransform* rect = RectTransform();
    if (!rect)
        return Direction::None;
    const Vector2 min = rect->AnchorMin();
    const Vector2 max = rect->AnchorMax();
    // The order of the tests decides for a panel touching several edges: anchors stretched over
    // the whole parent have min (0, 0) and give Down, while min (0, 0.5) gives Left.
    if (EqualTo(min.x, 0.f))
        return EqualTo(min.x, min.y) ? Direction::Down : Direction::Left;
    if (EqualTo(min.y, 0.f))
        return Direction::Down;
    if (EqualTo(max.x, 1.f))
        return Direction::Right;
    if (EqualTo(max.y, 1.f))
        return Direction::Up;
    return Direction::None;
}

Vector2 PositionGuiAnim::GetOutOffScreenDelta(Direction direction) {
    // With no edge hugged this stays None, and the zero vector from ToVec2 makes the delta zero.
    if (direction == Direction::None)
        direction = GetHideDirection();
    fl::RectTransform* rect = RectTransform();
    if (!rect)
        return {};
    const Vector2 position = rect->AnchoredPosition();
    const Vector2 size = rect->Size();
    const float distance = IsVertical(direction) ? Abs(position.y) + size.y : Abs(position.x) + size.x;
    return ToVec2(direction) * distance;
}

Vector2 PositionGuiAnim::ToVec2(Direction direction) {
    switch (direction) {
        case Direction::Up:
            return {0.f, 1.f};
        case Direction::Right:
            return {1.f, 0.f};
        case Direction::Down:
            return {0.f, -1.f};
        case Direction::Left:
            return {-1.f, 0.f};
        case Direction::None:
            break;
    }
    return {};
}

}  // namespace fl
