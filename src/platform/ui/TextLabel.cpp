/*
 * Measures the label's text through RichText on each query, keeping no result between calls.
 */
#include "platform/ui/TextLabel.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Font.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"

namespace fl {

void TextLabel::SetText(std::string text) {
    // The comparison has to come before the move, which replaces the old text.
    if (text != _text) LayoutRevision::Bump();
    _text = std::move(text);
}

float TextLabel::PreferredWidth() const { return PreferredSize().x; }

float TextLabel::PreferredHeight(Vector2 screenSize) const {
    // Zero means no wrapping to Measure, and it stays so without a RectTransform.
    float maxWidth = 0.f;
    if (_wordWrap) {
        if (const auto* rect = GetComponent<RectTransform>()) maxWidth = rect->Size(screenSize).x;
    }
    return PreferredSize(maxWidth).y;
}

Vector2 TextLabel::PreferredSize(float maxWidth) const {
    return RichText::Measure(_text, Font::Default(), _fontSize, maxWidth);
}

}  // namespace fl
