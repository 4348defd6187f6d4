#pragma once

#include <string>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/LayoutRevision.h"
#include "platform/ui/Screen.h"

namespace fl {

class Font;

// A UI label: rich text (inline sprite tags, see RichText), colour and font size. Widget layout
// reads its preferred size, measured with the same font metrics the renderer draws with.
class TextLabel final : public Component {
    FL_COMPONENT(TextLabel)

public:
    static constexpr float DEFAULT_FONT_SIZE = 36.f;

    const std::string& Text() const { return _text; }
    void SetText(std::string text);
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size) { _fontSize = size; }
    // Wrapped labels break their lines at the width of their RectTransform.
    bool WordWrap() const { return _wordWrap; }
    void SetWordWrap(bool wrap) {
        if (wrap != _wordWrap) LayoutRevision::Bump();
        _wordWrap = wrap;
    }

    // The widest line, never wrapped.
    float PreferredWidth() const;
    // All lines, wrapped at the label's own width when it wraps and has a RectTransform.
    float PreferredHeight(Vector2 screenSize = Screen::Current().Size()) const;
    // A positive maxWidth wraps, whatever WordWrap says.
    Vector2 PreferredSize(float maxWidth = 0.f) const;

    void Fields(FieldVisitor& v) override {
        v("_text", _text);
        v("_color", _color);
        v("_fontSize", _fontSize);
        v("_wordWrap", _wordWrap);
    }

private:
    std::string _text;
    Color _color = Color::White();
    float _fontSize = DEFAULT_FONT_SIZE;
    bool _wordWrap = false;
};

}  // namespace fl
