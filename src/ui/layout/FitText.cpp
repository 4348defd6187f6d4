#include "ui/layout/FitText.h"

#include <algorithm>

#include "platform/Runtime.h"
#include "platform/render/LiveList.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/LayoutRevision.h"
#include "ui/layout/PlacedComponents.h"
#include "platform/ui/Font.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextLabel.h"

namespace fl {
namespace {

// Rounding in the measure must not shrink a text that fits exactly.
constexpr float SLACK = 0.5f;

bool Fits(const std::string& text, bool wordWrap, Vector2 box, float fontSize) {
    const Vector2 size = RichText::Measure(text, Font::Default(), fontSize, wordWrap ? box.x : 0.f);
    return size.x <= box.x + SLACK && size.y <= box.y + SLACK;
}

}  // namespace

FitText::FitText() {
    LiveList<FitText>::Add(this);
}

FitText::FitText(const FitText& other)
    : Component(other), _minFontSize(other._minFontSize), _largest(other._largest) {
    LiveList<FitText>::Add(this);
}

FitText::~FitText() {
    LiveList<FitText>::Remove(this);
}

float FitText::FittingSize(const std::string& text, bool wordWrap, Vector2 box, float largest,
                           float smallest) {
    smallest = std::min(smallest, largest);
    if (text.empty() || Fits(text, wordWrap, box, largest))
        return largest;
    if (!Fits(text, wordWrap, box, smallest))
        return smallest;
    // Wider fonts only ever need more room, so the fitting sizes form one range from `smallest`.
    float low = smallest, high = largest;
    while (high - low > 0.5f) {
        const float middle = (low + high) * 0.5f;
        (Fits(text, wordWrap, box, middle) ? low : high) = middle;
    }
    return low;
}

void FitText::Refresh(Vector2 screenSize) {
    GameObject* object = GetGameObject();
    TextLabel* label = object ? object->GetComponent<TextLabel>() : nullptr;
    const RectTransform* rect = object ? object->GetComponent<RectTransform>() : nullptr;
    if (!label || !rect)
        return;
    if (!(_largest > 0.f))
        _largest = label->FontSize();
    const Vector2 box = rect->Size(screenSize);
    if (label->Text() == _fittedText && box.x == _fittedBox.x && box.y == _fittedBox.y)
        return;
    _fittedText = label->Text();
    _fittedBox = box;
    label->SetFontSize(FittingSize(_fittedText, label->WordWrap(), box, _largest, _minFontSize));
}

void FitText::RefreshAll() {
    // Nothing that sizes a rectangle or sets a text has happened since the last pass: every label
    // is still fitted, and walking them would only re-measure their rectangles.
    RefreshPlacedOnLayoutChange<FitText>(true);
}

void FitText::DriveFrom(Runtime& runtime) {
    runtime.AddMover([](float) { RefreshAll(); });
}

}  // namespace fl
