#pragma once

#include <optional>

#include "platform/math/Vector2.h"
#include "ui/animations/BaseUIAnimation.h"
#include "ui/animations/Direction.h"

namespace fl {

// Slides its own panel in from an off-screen anchored position and back out. Transitions do not
// cancel each other: overlapping ones both run to the end and both complete.
class PositionGuiAnim : public BaseUIAnimation {
    FL_COMPONENT(PositionGuiAnim)

public:
    PositionGuiAnim() = default;
    // The resting position is read by the copy's own Init.
    PositionGuiAnim(const PositionGuiAnim& other)
        : BaseUIAnimation(other), _outOffScreenPos(other._outOffScreenPos), _direction(other._direction) {}

    // Records the resting anchored position, then the base Init.
    void Init() override;
    void PlayOpenAnimation(fl::RectTransform* windowRect, Callback callback) override;
    void PlayCloseAnimation(fl::RectTransform* windowRect, Callback callback) override;

    // Authoring: fills the off-screen position from the panel's anchors, size and position.
    void CalculateOffscreenPos();
    // The edge the panel's anchors hug; None when they hug none.
    Direction GetHideDirection();
    // How far the panel must move towards `direction` to leave the screen (None: its hide direction).
    Vector2 GetOutOffScreenDelta(Direction direction);
    static bool IsVertical(Direction direction) {
        return direction == Direction::Up || direction == Direction::Down;
    }
    static Vector2 ToVec2(Direction direction);

    Vector2 OutOffScreenPos() const { return _outOffScreenPos; }
    void SetOutOffScreenPos(Vector2 position) { _outOffScreenPos = position; }
    Direction GetDirection() const { return _direction; }
    void SetDirection(Direction direction) { _direction = direction; }
    std::optional<Vector2> DefaultPos() const { return _defaultPos; }

    void Fields(FieldVisitor& v) override {
        BaseUIAnimation::Fields(v);
        v("_outOffScreenPos", _outOffScreenPos);
        v("_direction", _direction);
    }

private:
    // Tweens this panel's anchored position to `to` on the unscaled clock.
    void Slide(Vector2 to, float duration, const AnimationCurve& curve, Callback callback);

    Vector2 _outOffScreenPos{};
    Direction _direction = Direction::None;
    std::optional<Vector2> _defaultPos;
};

}  // namespace fl
