#pragma once

#include "ui/animations/BaseUIAnimation.h"

namespace fl {

// Grows the window body from a smaller scale on open and shrinks it on close. A new transition
// cancels the running one, so only the latest completion ever runs.
class ScaleGuiAnim : public BaseUIAnimation {
    FL_COMPONENT(ScaleGuiAnim)

public:
    static constexpr float DEFAULT_SHOW_START_SCALE = 0.5f;
    static constexpr float DEFAULT_HIDE_END_SCALE = 0.7f;

    // Takes the durations, curves and scales of `source` (the scene's template); none leaves this
    // one as it is. Returns this animation.
    ScaleGuiAnim* CopyFrom(const ScaleGuiAnim* source);

    void PlayOpenAnimation(fl::RectTransform* windowRect, Callback callback) override;
    void PlayCloseAnimation(fl::RectTransform* windowRect, Callback callback) override;

    float ShowStartScale() const { return _showStartScale; }
    float HideEndScale() const { return _hideEndScale; }

    void Fields(FieldVisitor& v) override {
        BaseUIAnimation::Fields(v);
        v("_showStartScale", _showStartScale);
        v("_hideEndScale", _hideEndScale);
    }

private:
    // The window body, else this animation's own target; none when there is neither.
    fl::RectTransform* AnimatedRect(fl::RectTransform* windowRect) const;

    float _showStartScale = DEFAULT_SHOW_START_SCALE;
    float _hideEndScale = DEFAULT_HIDE_END_SCALE;
};

}  // namespace fl
