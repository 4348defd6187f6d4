#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "frontend/DrawList.h"
#include "frontend/GlyphAtlas.h"
#include "frontend/TextureStore.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/render/Sprite.h"
#include "platform/ui/RichText.h"

namespace fl {

class Camera;
class Canvas;
class Font;
class GameObject;
class Image;
class Scene;
class TextLabel;
class TextMesh;
class SpriteRenderer;

// Reads what a frame shows from the scene into a DrawList: mesh, sprite and text renderers on
// active objects through the first enabled camera (the one the game casts its rays with), then
// each screen-space canvas in sort order with its images and labels in hierarchy order. Inactive
// objects and disabled components draw nothing, so closed windows vanish with their objects.
// Once every label's text has been laid out, collecting allocates nothing.
class SceneCollector {
public:
    // Finds a sprite by the name an image or a rich-text tag holds; none for an unknown name.
    using SpriteLookup = std::function<const Sprite*(std::string_view name)>;

    // World text: canvas-free labels are this many world units tall per point of font size.
    static constexpr float WORLD_UNITS_PER_POINT = 0.01f;
    // A playing particle effect's burst: so many particles thrown up and out from its object,
    // falling back and fading over at most BURST_SECONDS (a looping effect throws one each lap).
    static constexpr int BURST_PARTICLES = 12;
    static constexpr float BURST_SECONDS = 1.2f;
    static constexpr float BURST_SPEED = 2.5f;    // world units a second
    static constexpr float BURST_GRAVITY = 6.f;   // world units a second squared
    static constexpr float PARTICLE_SIZE = 0.35f;  // world units across, at the start

    SceneCollector(TextureStore& textures, const GlyphAtlas& glyphs, const Font& font, SpriteLookup sprites);

    void Collect(const Scene& scene, Vector2 screenSize, DrawList& out);

    // The camera the game renders and casts rays with: the first enabled Camera on an active
    // object, depth-first in hierarchy order.
    static const Camera* FindCamera(const Scene& scene);

private:
    struct LaidOutText {
        std::string text;
        float fontSize = 0.f;
        float maxWidth = 0.f;
        int lines = 0;
        std::vector<RichText::Item> items;
        std::vector<RichText::Placed> placed;
        std::vector<float> lineWidths;
    };
    struct CanvasEntry {
        const GameObject* root;
        int sortOrder;
        size_t order;
    };

    void CollectWorld(const GameObject& object, DrawList& out);
    void CollectCanvas(const GameObject& object, Vector2 screenSize, QuadList& out);
    void AddMesh(const GameObject& object, const class MeshRenderer& mesh, DrawList& out);
    void AddSprite(const GameObject& object, const SpriteRenderer& sprite, QuadList& out);
    // Camera-facing quads of a playing effect's particles.
    void AddParticles(const GameObject& object, const class ParticleEffect& effect, QuadList& out);
    void AddImage(const GameObject& object, const Image& image, Vector2 screenSize, QuadList& out);
    // Text centred on the rectangle (x0, y0, width, height) of a plane whose local x and y axes
    // are `origin + x * axisX + y * axisY` in the output's space.
    void AddText(const void* owner, const std::string& text, float fontSize, Color color, float maxWidth,
                 Vector3 origin, Vector3 axisX, Vector3 axisY, float x0, float y0, float width, float height,
                 QuadList& out);
    const LaidOutText& LayOut(const void* owner, const std::string& text, float fontSize, float maxWidth);
    // The texture and uv rectangle of a sprite; the placeholder for none.
    const TextureImage& SpriteTexture(const Sprite* sprite, float& u0, float& v0, float& u1, float& v1);
    const Sprite* FindSprite(const std::string& name);

    TextureStore& _textures;
    const GlyphAtlas& _glyphs;
    const Font& _font;
    SpriteLookup _sprites;
    std::vector<CanvasEntry> _canvases;
    Vector2 _screenSize{1.f, 1.f};
    // The drawing camera's axes, which particles face.
    Vector3 _cameraRight{1.f, 0.f, 0.f};
    Vector3 _cameraUp{0.f, 1.f, 0.f};
    std::unordered_map<const void*, LaidOutText> _texts;
    std::unordered_set<std::string> _missingSprites;
};

}  // namespace fl
