#pragma once

#include <memory>
#include <string>

#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/render/Texture2D.h"

namespace fl {

// A rectangle of a texture drawn as one image; pivot in 0..1 of the rectangle.
struct Sprite {
    std::string name;
    std::shared_ptr<const Texture2D> texture;
    Rect rect;
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.f;
};

}  // namespace fl
