/*
 * Walks a scene and turns its visible components into a draw list of mesh instances and textured
 * quads. Collect fixes the camera first, since particles need its axes, then walks the object
 * tree; UI trees met on the way are either emitted at once into the world quads or queued, sorted
 * and emitted last into the UI quads. Sprites, images, particles and text all end as quads with
 * premultiplied colours. Laid-out text and the names of missing sprites are kept between frames.
 */
#include "frontend/SceneCollector.h"

#include <algorithm>
#include <cmath>

#include "platform/io/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/ParticleEffect.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"

namespace fl {
namespace {

// Alpha this high counts as solid, so a colour that misses 1 by a rounding error still goes to the
// opaque list.
constexpr float OPAQUE_ALPHA = 0.999f;

// Scales the colour by alpha before rounding to bytes, as the renderer's blend function expects:
// (1, 0.5, 0) at alpha 0.5 becomes 128, 64, 0, 128.
std::array<uint8_t, 4> Premultiplied(Color color) {
    const auto channel = [](float value) {
        return static_cast<uint8_t>(std::lround(std::clamp(value, 0.f, 1.f) * 255.f));
    };
    const float a = std::clamp(color.a, 0.f, 1.f);
    return {channel(color.r * a), channel(color.g * a), channel(color.b * a), channel(a)};
}

// The first enabled component that is a T or derives from it; disabled ones are passed over, so a
// later one can still match.
template <class T>
const T* Enabled(const GameObject& object) {
    for (const auto& component : object.Components()) {
        if (auto* found = dynamic_cast<const T*>(component.get()); found && found->Enabled())
            return found;
    }
    return nullptr;
}

// Depth first, a parent before its children; an inactive object hides its whole subtree.
const Camera* FindCameraIn(const GameObject& object) {
    if (!object.ActiveSelf())
        return nullptr;
    if (const Camera* camera = Enabled<Camera>(object))
        return camera;
    for (const auto& child : object.Children()) {
        if (const Camera* found = FindCameraIn(*child))
            return found;
    }
    return nullptr;
}

}  // namespace

SceneCollector::SceneCollector(TextureStore& textures, const GlyphAtlas& glyphs, const Font& font,
                               SpriteLookup sprites)
    : _textures(textures), _glyphs(glyphs), _font(font), _sprites(std::move(sprites)) {}

const Camera* SceneCollector::FindCamera(const Scene& scene) {
    for (const auto& root : scene.Roots()) {
        if (const Camera* camera = FindCameraIn(*root))
            return camera;
    }
    return nullptr;
}

void SceneCollector::Collect(const Scene& scene, Vector2 screenSize, DrawList& out) {
    out.Clear();
    _canvases.clear();
    _screenSize = screenSize;
    if (const Camera* camera = FindCamera(scene)) {
        const Transform& transform = camera->GetTransform();
        out.hasCamera = true;
        out.cameraForward = transform.Forward();
        _cameraRight = transform.Right();
        _cameraUp = transform.Up();
        out.viewProjection = Matrix4::Perspective(camera->FieldOfView(), screenSize.x / screenSize.y,
                                                  camera->NearClipPlane(), camera->FarClipPlane()) *
                             Matrix4::View(transform.Position(), transform.Rotation());
    }
    for (const auto& root : scene.Roots())
        CollectWorld(*root, out);
    // Higher sort orders draw later, on top; equal ones keep their scene order.
    std::sort(_canvases.begin(), _canvases.end(), [](const CanvasEntry& a, const CanvasEntry& b) {
        // std::sort is not stable, so the order recorded at collection breaks ties.
        return a.sortOrder != b.sortOrder ? a.sortOrder < b.sortOrder : a.order < b.order;
    });
    for (const CanvasEntry& canvas : _canvases)
        CollectCanvas(*canvas.root, screenSize, out.ui);
}

void SceneCollector::CollectWorld(const GameObject& object, DrawList& out) {
    if (!object.ActiveSelf())
        return;
    // Only the topmost rect of a UI tree is handled here. CollectCanvas walks its children, so the
    // return below keeps them from being visited twice.
    if (const auto* rect = object.GetComponent<RectTransform>(); rect && !rect->ParentRect()) {
        // A UI tree: screen-space roots wait for their sort order, world-space ones draw here.
        const Canvas* canvas = rect->RootCanvas();
        if (canvas && !canvas->Enabled())
            return;
        if (rect->IsWorldSpace()) {
            CollectCanvas(object, _screenSize, out.world);
        } else {
            // The list size before the insertion serves as the tree's place in scene order; a tree
            // without a canvas sorts as 0.
            _canvases.push_back({&object, canvas ? canvas->SortOrder() : 0, _canvases.size()});
        }
        return;
    }
    for (const auto& component : object.Components()) {
        if (!component->Enabled())
            continue;
        if (const auto* mesh = ComponentCast<const MeshRenderer>(component.get())) {
            AddMesh(object, *mesh, out);
        } else if (const auto* sprite = ComponentCast<const SpriteRenderer>(component.get())) {
            AddSprite(object, *sprite, out.world);
        } else if (const auto* effect = ComponentCast<const ParticleEffect>(component.get())) {
            AddParticles(object, *effect, out.world);
        } else if (const auto* text = ComponentCast<const TextMesh>(component.get())) {
            const Transform& t = object.GetTransform();
            // Text is laid out in points, and this scale turns points into world units along the
            // object's own axes. The zero rectangle passed below centres the block on the object's
            // position.
            const Vector3 scale = t.LossyScale() * WORLD_UNITS_PER_POINT;
            AddText(text, text->Text(), text->FontSize(), text->GetColor(), 0.f, t.Position(),
                    t.Right() * scale.x, t.Up() * scale.y, 0.f, 0.f, 0.f, 0.f, out.world);
        }
    }
    for (const auto& child : object.Children())
        CollectWorld(*child, out);
}

void SceneCollector::AddMesh(const GameObject& object, const MeshRenderer& mesh, DrawList& out) {
    const Transform& t = object.GetTransform();
    const Vector3 scale = Vector3::Scale(t.LossyScale(), mesh.Size());
    const Color color = mesh.GetColor(0);
    MeshInstance instance{Matrix4::TRS(t.Position(), t.Rotation(), scale),
                          color.r,
                          color.g,
                          color.b,
                          color.a,
                          scale.x,
                          scale.y,
                          scale.z,
                          0.f};
    const auto shape = static_cast<size_t>(mesh.Shape());
    // The negated comparison also drops a NaN alpha, and the cast to size_t makes a negative shape
    // value huge, so the range test catches it too.
    if (shape >= out.opaque.size() || !(color.a > 0.f))
        return;
    (color.a >= OPAQUE_ALPHA ? out.opaque : out.seeThrough)[shape].push_back(instance);
}

void SceneCollector::AddSprite(const GameObject& object, const SpriteRenderer& renderer, QuadList& out) {
    const Sprite* sprite = renderer.GetSprite();
    if (!sprite && !renderer.SpriteName().empty())
        sprite = FindSprite(renderer.SpriteName());
    float u0, v0, u1, v1;
    const TextureImage& texture = SpriteTexture(sprite, u0, v0, u1, v1);
    // 200 x 100 pixels at 100 pixels a unit make 2 x 1 units. With a pivot of (0.5, 0), left is -1
    // and bottom 0, so the pivot falls on the object's origin.
    const float ppu = sprite && sprite->pixelsPerUnit > 0.f ? sprite->pixelsPerUnit : 100.f;
    const Vector2 size =
        sprite ? Vector2{sprite->rect.width / ppu, sprite->rect.height / ppu} : Vector2{1.f, 1.f};
    const Vector2 pivot = sprite ? sprite->pivot : Vector2{0.5f, 0.5f};
    // Flipping swaps texture coordinates and not corners, so the quad stays where the pivot puts
    // it.
    if (renderer.FlipX())
        std::swap(u0, u1);
    if (renderer.FlipY())
        std::swap(v0, v1);
    const Transform& t = object.GetTransform();
    const float left = -pivot.x * size.x, bottom = -pivot.y * size.y;
    const auto at = [&](float x, float y) { return t.TransformPoint({x, y, 0.f}); };
    out.Add(texture,
            {at(left, bottom), at(left, bottom + size.y), at(left + size.x, bottom + size.y),
             at(left + size.x, bottom)},
            u0, v0, u1, v1, Premultiplied(renderer.GetColor()));
}

// No particle is stored: each one's place is computed from the effect's time, so the same time
// gives the same burst. The object contributes only its position; its rotation and scale have no
// effect.
void SceneCollector::AddParticles(const GameObject& object, const ParticleEffect& effect, QuadList& out) {
    if (!effect.IsPlaying() || effect.SpriteName().empty())
        return;
    const float life = std::min(effect.Duration(), BURST_SECONDS);
    if (!(life > 0.f))
        return;
    // A looping effect repeats the burst: with a life of 0.5, time 1.2 wraps to 0.2 and progress
    // is 0.4.
    const float time = effect.Looping() ? std::fmod(effect.Time(), life) : effect.Time();
    if (time >= life)
        return;
    const float progress = time / life;
    float u0, v0, u1, v1;
    const TextureImage& texture = SpriteTexture(FindSprite(effect.SpriteName()), u0, v0, u1, v1);
    // Particles shrink to half size over their life while alpha falls slowly at first; halfway
    // through, both stand at 75 %.
    const float half = PARTICLE_SIZE * 0.5f * (1.f - 0.5f * progress);
    const std::array<uint8_t, 4> color = Premultiplied({1.f, 1.f, 1.f, 1.f - progress * progress});
    const Vector3 origin = object.GetTransform().Position();
    const Vector3 right = _cameraRight * half, up = _cameraUp * half;
    constexpr float GOLDEN_ANGLE = 2.39996323f;
    for (int i = 0; i < BURST_PARTICLES; ++i) {
        // Spread evenly round the vertical, each a little steeper than the last.
        const float angle = GOLDEN_ANGLE * static_cast<float>(i);
        // The rise cycles through about 0.6, 0.73, 0.87 and 1.0, so particle 4 starts again at
        // 0.6.
        const float rise = 0.6f + 0.4f * static_cast<float>(i % 4) / 3.f;
        const Vector3 velocity = Vector3{std::cos(angle) * 0.7f, rise, std::sin(angle) * 0.7f} * BURST_SPEED;
        const Vector3 at = origin + velocity * time + Vector3{0.f, -0.5f * BURST_GRAVITY * time * time, 0.f};
        out.Add(texture, {at - right - up, at - right + up, at + right + up, at + right - up}, u0, v0, u1, v1, color);
    }
}

// Emits a UI tree parent first, so children paint over their parent and later siblings over
// earlier ones.
void SceneCollector::CollectCanvas(const GameObject& object, Vector2 screenSize, QuadList& out) {
    if (!object.ActiveSelf())
        return;
    for (const auto& component : object.Components()) {
        if (!component->Enabled())
            continue;
        if (const auto* image = dynamic_cast<const Image*>(component.get())) {
            AddImage(object, *image, screenSize, out);
        } else if (const auto* label = dynamic_cast<const TextLabel*>(component.get())) {
            const auto* rect = object.GetComponent<RectTransform>();
            if (!rect || label->Text().empty())
                continue;
            const Rect local = rect->GetLocalRect(screenSize);
            const Vector3 origin = rect->TransformPoint(Vector3::Zero(), screenSize);
            // Transforming unit points and subtracting the origin gives the rect's axes with
            // rotation and scale included, so AddText can work in local coordinates.
            const Vector3 axisX = rect->TransformPoint(Vector3::Right(), screenSize) - origin;
            const Vector3 axisY = rect->TransformPoint(Vector3::Up(), screenSize) - origin;
            AddText(label, label->Text(), label->FontSize(), label->GetColor(),
                    label->WordWrap() ? local.width : 0.f, origin, axisX, axisY, local.x, local.y,
                    local.width, local.height, out);
        }
    }
    for (const auto& child : object.Children())
        CollectCanvas(*child, screenSize, out);
}

void SceneCollector::AddImage(const GameObject& object, const Image& image, Vector2 screenSize,
                              QuadList& out) {
    const auto* rect = object.GetComponent<RectTransform>();
    const float fill = image.FillAmount();
    if (!rect || !(fill > 0.f) || !(image.GetColor().a > 0.f))
        return;
    const Sprite* sprite = image.GetSprite();
    if (!sprite && !image.SpriteName().empty())
        sprite = FindSprite(image.SpriteName());
    // An image with neither sprite nor name uses the white texture and shows as a plain tinted
    // rectangle; a name that finds no sprite gives the placeholder.
    float u0 = 0.f, v0 = 0.f, u1 = 1.f, v1 = 1.f;
    const TextureImage& texture =
        image.SpriteName().empty() && !sprite ? _textures.White() : SpriteTexture(sprite, u0, v0, u1, v1);
    std::array<Vector3, 4> corners = rect->GetWorldCorners(screenSize);
    // Corners 0 and 1 are the left edge, 2 and 3 the right. At fill 0.25 the right pair moves to a
    // quarter of the width and u1 moves with it, so the picture is cut off and not squeezed.
    if (fill < 1.f) {
        // Filled from the left edge, the way bars grow.
        corners[2] = corners[1] + (corners[2] - corners[1]) * fill;
        corners[3] = corners[0] + (corners[3] - corners[0]) * fill;
        u1 = u0 + (u1 - u0) * fill;
    }
    out.Add(texture, corners, u0, v0, u1, v1, Premultiplied(image.GetColor()));
}

// Keeps one layout per owner and redoes it when text, size or width changed. Comparing all inputs
// also covers an address that comes back for another component.
const SceneCollector::LaidOutText& SceneCollector::LayOut(const void* owner, const std::string& text,
                                                          float fontSize, float maxWidth) {
    LaidOutText& laid = _texts[owner];
    if (laid.lines > 0 && laid.text == text && laid.fontSize == fontSize && laid.maxWidth == maxWidth)
        return laid;
    laid.text = text;
    laid.fontSize = fontSize;
    laid.maxWidth = maxWidth;
    laid.items = RichText::Parse(text);
    laid.lines = RichText::LayOut(laid.items, _font, fontSize, maxWidth, laid.placed, laid.lineWidths);
    if (laid.lines == 0)
        laid.lines = -1;  // laid out, and empty
    return laid;
}

// Centres the block of lines in the rectangle given by x0, y0, width and height, and emits one
// quad per glyph or inline sprite. The rectangle is in the units of fontSize; axisX and axisY
// carry it into the target space.
void SceneCollector::AddText(const void* owner, const std::string& text, float fontSize, Color color,
                             float maxWidth, Vector3 origin, Vector3 axisX, Vector3 axisY, float x0, float y0,
                             float width, float height, QuadList& out) {
    if (text.empty() || !(fontSize > 0.f) || !(color.a > 0.f))
        return;
    const LaidOutText& laid = LayOut(owner, text, fontSize, maxWidth);
    if (laid.lines <= 0)
        return;
    const std::array<uint8_t, 4> tint = Premultiplied(color);
    // Inline sprites keep their own colours and take only the text's alpha.
    const std::array<uint8_t, 4> white = Premultiplied({1.f, 1.f, 1.f, color.a});
    const float ascent = _font.Ascent(fontSize), descent = _font.Descent(fontSize);
    const float lineHeight = _font.LineHeight(fontSize);
    const float block = ascent - descent + static_cast<float>(laid.lines - 1) * lineHeight;
    // Descent counts as negative, below the baseline. With ascent 8, descent -2, line height 12
    // and two lines, the block is 10 + 12 = 22; centred on y = 0, the top is 11 and the baselines
    // are 3 and -9.
    const float top = y0 + height * 0.5f + block * 0.5f;
    const float centreX = x0 + width * 0.5f;
    const auto at = [&](float x, float y) { return origin + axisX * x + axisY * y; };
    for (const RichText::Placed& placed : laid.placed) {
        const RichText::Item& item = laid.items[placed.item];
        const float baseline = top - ascent - static_cast<float>(placed.line) * lineHeight;
        // Each line is centred by its own width: one 40 wide in a rectangle from 0 to 100 starts
        // at 50 - 20 = 30.
        const float x = centreX - laid.lineWidths[static_cast<size_t>(placed.line)] * 0.5f + placed.x;
        if (item.kind == RichText::Item::Kind::Sprite) {
            float u0, v0, u1, v1;
            const TextureImage& texture = SpriteTexture(FindSprite(item.spriteName), u0, v0, u1, v1);
            const float bottom = baseline + descent * 0.75f;
            out.Add(texture,
                    {at(x, bottom), at(x, bottom + fontSize), at(x + fontSize, bottom + fontSize),
                     at(x + fontSize, bottom)},
                    u0, v0, u1, v1, white);
            continue;
        }
        // A codepoint without a glyph draws nothing; its neighbours keep their places, which come
        // from the layout.
        const GlyphAtlas::Glyph* glyph = _glyphs.Find(item.codepoint);
        if (!glyph)
            continue;
        // Glyph boxes are stored for a font size of 1, relative to the item's start on the
        // baseline.
        const float left = x + glyph->x0 * fontSize, right = x + glyph->x1 * fontSize;
        const float bottom = baseline + glyph->y0 * fontSize, upper = baseline + glyph->y1 * fontSize;
        out.Add(_glyphs.Image(), {at(left, bottom), at(left, upper), at(right, upper), at(right, bottom)},
                glyph->u0, glyph->v0, glyph->u1, glyph->v1, tint);
    }
}

const TextureImage& SceneCollector::SpriteTexture(const Sprite* sprite, float& u0, float& v0, float& u1,
                                                  float& v1) {
    u0 = v0 = 0.f;
    u1 = v1 = 1.f;
    if (!sprite || !sprite->texture)
        return _textures.Placeholder();
    const TextureImage& texture = _textures.Get(sprite->texture->name);
    // The sprite's rectangle is in pixels of the real texture, so a placeholder keeps the full 0
    // to 1 range set above. The size test also prevents a division by zero.
    if (texture.placeholder || texture.width <= 0 || texture.height <= 0)
        return texture;
    const float w = static_cast<float>(texture.width), h = static_cast<float>(texture.height);
    // x 64 and width 32 in a texture 256 wide give u from 0.25 to 0.375.
    u0 = sprite->rect.x / w;
    u1 = (sprite->rect.x + sprite->rect.width) / w;
    v0 = sprite->rect.y / h;
    v1 = (sprite->rect.y + sprite->rect.height) / h;
    return texture;
}

const Sprite* SceneCollector::FindSprite(const std::string& name) {
    const Sprite* sprite = _sprites ? _sprites(name) : nullptr;
    // Each missing name is logged once but looked up again on every call, so a sprite that appears
    // later is used.
    if (!sprite && !_missingSprites.contains(name)) {
        _missingSprites.insert(name);
        Log::Warning("Sprite '" + name + "' is not in the sprite catalogue; drawing a placeholder");
    }
    return sprite;
}

}  // namespace fl
