/*
 * Fills a sprite from a texture's name and size; given a null texture, it leaves name and rect at
 * their defaults but still sets pivot and scale.
 */
#include "tools/EditorTools.h"

namespace fl {

Sprite EditorTools::CreateSprite(const std::shared_ptr<const Texture2D>& texture2D, float pixelPerUnit) {
    Sprite sprite;
    sprite.texture = texture2D;
    if (texture2D) {
        sprite.name = texture2D->name;
        sprite.rect = Rect(0.f, 0.f, static_cast<float>(texture2D->width), static_cast<float>(texture2D->height));
    }
    sprite.pivot = {0.5f, 0.5f};
    sprite.pixelsPerUnit = pixelPerUnit;
    return sprite;
}

}  // namespace fl
