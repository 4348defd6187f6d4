#pragma once

#include <string>

#include "platform/math/Color.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/scene/FieldVisitor.h"

namespace fl {

// A sprite drawn in the world on its object's plane (target marks on tiles), tinted and optionally
// mirrored. Documents name the sprite; whoever owns the sprite catalogue resolves the name.
class SpriteRenderer final : public Component {
    FL_COMPONENT(SpriteRenderer)

public:
    // The sprite itself is catalogue data that outlives every scene object.
    const Sprite* GetSprite() const { return _sprite; }
    void SetSprite(const Sprite* sprite) {
        _sprite = sprite;
        _spriteName = sprite ? sprite->name : std::string();
    }
    const std::string& SpriteName() const { return _spriteName; }
    // A new name forgets a resolved sprite of another name, so the two never disagree.
    void SetSpriteName(std::string name) {
        _spriteName = std::move(name);
        if (_sprite && _sprite->name != _spriteName)
            _sprite = nullptr;
    }

    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    bool FlipX() const { return _flipX; }
    void SetFlipX(bool flip) { _flipX = flip; }
    bool FlipY() const { return _flipY; }
    void SetFlipY(bool flip) { _flipY = flip; }

    void Fields(FieldVisitor& v) override {
        v("_sprite", _spriteName);
        v("_color", _color);
        v("_flipX", _flipX);
        v("_flipY", _flipY);
        if (_sprite && _sprite->name != _spriteName)
            _sprite = nullptr;
    }

private:
    const Sprite* _sprite = nullptr;
    std::string _spriteName;
    Color _color = Color::White();
    bool _flipX = false;
    bool _flipY = false;
};

}  // namespace fl
