#pragma once

#include <string>

#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/FieldVisitor.h"

namespace fl {

// A text label in the world (price tags over buy points), placed by its object's transform.
// Plain text with line breaks; the UI's rich-text tags belong to TextLabel.
class TextMesh final : public Component {
    FL_COMPONENT(TextMesh)

public:
    static constexpr float DEFAULT_FONT_SIZE = 36.f;

    const std::string& Text() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size) { _fontSize = size; }

    void Fields(FieldVisitor& v) override {
        v("_text", _text);
        v("_color", _color);
        v("_fontSize", _fontSize);
    }

private:
    std::string _text;
    Color _color = Color::White();
    float _fontSize = DEFAULT_FONT_SIZE;
};

}  // namespace fl
