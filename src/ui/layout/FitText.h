#pragma once

#include <string>

#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"
#include "platform/scene/FieldVisitor.h"

namespace fl {

class Runtime;
class TextLabel;

// Keeps a label's text inside its rectangle: the font shrinks, never below _minFontSize, until
// the text fits (wrapped at the rectangle's width when the label wraps), and grows back up to the
// size the label was authored with when a shorter text or a larger rectangle allows. Longer
// translations and landscape screens then stay in their boxes. Checked in frames where the screen
// or the layout has changed (see LayoutRevision); measured only when the text or the rectangle's
// size changes.
class FitText final : public Component {
    FL_COMPONENT(FitText)

public:
    static constexpr float DEFAULT_MIN_FONT_SIZE = 24.f;

    FitText();
    FitText(const FitText& other);
    ~FitText() override;

    // The largest font size in [smallest, largest] at which `text` fits `box` (the smallest when
    // none does), to half a unit.
    static float FittingSize(const std::string& text, bool wordWrap, Vector2 box, float largest,
                             float smallest);

    // Fits this label now for the given screen size.
    void Refresh(Vector2 screenSize);
    float MinFontSize() const { return _minFontSize; }

    // Every live label in a running scene, for the current screen.
    static void RefreshAll();
    // Runs RefreshAll once per frame of `runtime` (after the game's tick). Call once per runtime.
    static void DriveFrom(Runtime& runtime);

    void Fields(FieldVisitor& v) override { v("_minFontSize", _minFontSize); }

private:
    float _minFontSize = DEFAULT_MIN_FONT_SIZE;
    // The label's authored size, taken at the first refresh: the size it fits down from.
    float _largest = 0.f;
    std::string _fittedText;
    Vector2 _fittedBox{-1.f, -1.f};
};

}  // namespace fl
