#pragma once

#include <string>

#include "platform/math/Color.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/scene/FieldVisitor.h"

namespace fl {

// A sprite drawn over its RectTransform, tinted, optionally only partly filled (progress bars).
// Documents name the sprite; whoever owns the sprite catalogue resolves the name to the sprite.
// A raycast target takes pointer hits, so an image over a button keeps the button from a click.
class Image final : public Component {
    FL_COMPONENT(Image)

public:
    // The sprite itself is catalogue data that outlives every scene object.
    const Sprite* GetSprite() const { return _sprite; }
    void SetSprite(const Sprite* sprite) {
        _sprite = sprite;
        _spriteName = sprite ? sprite->name : std::string();
    }
    const std::string& SpriteName() const { return _spriteName; }

    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount) { _fillAmount = Mathf::Clamp01(amount); }
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target) {
        if (target != _raycastTarget) LayoutRevision::Bump();
        _raycastTarget = target;
    }

    void Fields(FieldVisitor& v) override {
        v("_sprite", _spriteName);
        v("_color", _color);
        v("_fillAmount", _fillAmount);
        v("_raycastTarget", _raycastTarget);
        // Documents may hold anything; the setter's clamp applies to loaded values too.
        _fillAmount = Mathf::Clamp01(_fillAmount);
    }

private:
    const Sprite* _sprite = nullptr;
    std::string _spriteName;
    Color _color = Color::White();
    float _fillAmount = 1.f;
    bool _raycastTarget = true;
};

}  // namespace fl
