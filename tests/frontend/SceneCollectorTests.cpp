/*
 * Checks the draw list that SceneCollector builds from a scene: quads for canvases, images and
 * labels, meshes by shape, camera matrix and particle quads. The fixture supplies a screen, a
 * temporary texture folder, a glyph atlas and a sprite lookup; tests build objects, call Collect
 * and compare the list with positions worked out by hand. One list is refilled by each Collect,
 * which lets the last test show that a warm frame allocates nothing. That test relies on the
 * replaced global operator new, which counts allocations for the whole binary.
 */
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <new>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "frontend/PngFile.h"
#include "frontend/SceneCollector.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleEffect.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "support/EngineFixture.h"

// Every allocation of this test binary is counted, so a test can prove a warm frame makes none.
// (The replacements pair malloc with free; the compiler cannot see that they match.)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
// A plain counter without locking, so its readings hold only while a single thread allocates. Its
// constant initial value is in place before dynamic initialisation, so early allocations are
// counted as well.
long g_allocations = 0;
}
void* operator new(std::size_t size) {
    ++g_allocations;
    // malloc(0) may return null, but operator new must return a valid pointer even for size 0, so
    // at least one byte is requested.
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
// The sized form must be replaced too, since the compiler may call either one and the memory came
// from malloc.
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace fl::test {
namespace {

// A 1080 x 1920 screen, a texture folder with a 4 x 4 "ui" atlas, sprites by name.
class SceneCollectorTest : public EngineFixture {
protected:
    SceneCollectorTest() {
        runtime.GetScreen().SetSize(1080.f, 1920.f);
        std::filesystem::create_directories(folder);
        // Sixteen pixels of four bytes each, all 255: opaque white.
        std::vector<unsigned char> pixels(4 * 4 * 4, 255);
        WritePng((folder / "ui.png").string(), pixels, 4, 4);
        ui->name = "ui";
        missing->name = "nowhere";
        // The rectangle starts one pixel in and covers 2 x 2 of the 4 x 4 atlas, so it spans u
        // 0.25 to 0.75 and v 0 to 0.5.
        sprites["Soft"] = {"Soft", ui, Rect(1, 0, 2, 2)};
        // No nowhere.png is written, so this sprite is known by name but its texture cannot be
        // loaded.
        sprites["Lost"] = {"Lost", missing, Rect(0, 0, 2, 2)};
    }
    ~SceneCollectorTest() override { std::filesystem::remove_all(folder); }

    GameObject& AddCanvas(const char* name, int sortOrder) {
        GameObject& object = scene().CreateObject(name);
        object.AddComponent<RectTransform>();
        object.AddComponent<Canvas>().SetSortOrder(sortOrder);
        return object;
    }
    static Image& AddImage(GameObject& parent, const char* name, Vector2 size, std::string sprite = {}) {
        GameObject& object = parent.CreateChild(name);
        object.AddComponent<RectTransform>().SetSizeDelta(size);
        auto& image = object.AddComponent<Image>();
        if (!sprite.empty()) {
            SpriteNameSetter setter(std::move(sprite));
            image.Fields(setter);
        }
        return image;
    }
    // Image documents name their sprite; this sets the name the way a document does.
    struct SpriteNameSetter final : FieldVisitorBase {
        explicit SpriteNameSetter(std::string n) : name(std::move(n)) {}
        std::string name;
        void String(const char* field, std::string& value) override {
            // Other string fields keep their values, so the same setter also works on a
            // ParticleEffect.
            if (std::string_view(field) == "_sprite")
                value = name;
        }
    };

    // Returns the shared list, so a reference kept from an earlier call shows the newest frame.
    const DrawList& Collect() {
        collector.Collect(scene(), runtime.GetScreen().Size(), list);
        return list;
    }

    // The process id keeps test processes running at the same time from sharing, and then
    // deleting, one folder.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("fl-collector-" + std::to_string(::getpid()));
    std::shared_ptr<Texture2D> ui = std::make_shared<Texture2D>();
    std::shared_ptr<Texture2D> missing = std::make_shared<Texture2D>();
    std::map<std::string, Sprite, std::less<>> sprites;
    // Members are built in declaration order: the store needs the folder path, and the collector
    // below needs the store and the glyphs. The folder itself is created only later, in the
    // constructor body.
    TextureStore textures{folder};
    GlyphAtlas glyphs{Font::Default().Path()};
    // The lookup returns null for an unknown name. The pointers it returns lead into the sprites
    // map, whose entries stay put when others are added.
    SceneCollector collector{textures, glyphs, Font::Default(),
                             [this](std::string_view name) -> const Sprite* {
                                 auto found = sprites.find(name);
                                 return found != sprites.end() ? &found->second : nullptr;
                             }};
    DrawList list;
};

TEST_F(SceneCollectorTest, InactiveObjectsDisabledComponentsAndClosedWindowsDrawNothing) {
    GameObject& canvas = AddCanvas("UI", 0);
    Image& shown = AddImage(canvas, "Shown", {100, 100});
    GameObject& window = canvas.CreateChild("Window");
    window.AddComponent<RectTransform>();
    AddImage(window, "Body", {100, 100});
    window.SetActive(false);  // a closed window deactivates its object
    AddImage(canvas, "Off", {100, 100}).SetEnabled(false);
    GameObject& cube = scene().CreateObject("Cube");
    cube.AddComponent<MeshRenderer>();
    GameObject& hiddenParent = scene().CreateObject("Hidden");
    hiddenParent.CreateChild("Child").AddComponent<MeshRenderer>();
    hiddenParent.SetActive(false);
    scene().CreateObject("Disabled").AddComponent<MeshRenderer>().SetEnabled(false);

    // Only Shown and Cube are left: Body and Child are active themselves but sit under inactive
    // parents, and the other two components are disabled.
    EXPECT_EQ(Collect().ui.QuadCount(), 1u);
    EXPECT_EQ(list.MeshCount(), 1u);
    shown.GetGameObject()->SetActive(false);
    window.SetActive(true);
    EXPECT_EQ(Collect().ui.QuadCount(), 1u);  // the window's body, not the hidden image
}

TEST_F(SceneCollectorTest, CanvasesDrawInSortOrderAndQuadsBatchByTextureRun) {
    // Created first, yet its sort order of 5 puts it after Bottom, which has 1.
    GameObject& top = AddCanvas("Top", 5);
    AddImage(top, "OnTop", {10, 10}, "Soft");
    GameObject& bottom = AddCanvas("Bottom", 1);
    AddImage(bottom, "A", {10, 10});
    AddImage(bottom, "B", {10, 10});
    // C and D use the atlas, so the plain run ends after two quads. OnTop follows with the same
    // atlas and extends the run across the canvas border, which makes three quads starting at quad
    // 2.
    AddImage(bottom, "C", {10, 10}, "Soft");
    AddImage(bottom, "D", {10, 10}, "Soft");

    const auto& batches = Collect().ui.Batches();
    ASSERT_EQ(batches.size(), 2u);  // plain, then the atlas for both canvases' sprites in a row
    EXPECT_EQ(batches[0].texture, &textures.White());
    EXPECT_EQ(batches[0].quadCount, 2u);
    EXPECT_EQ(batches[1].texture->name, "ui");
    EXPECT_EQ(batches[1].quadCount, 3u);
    EXPECT_EQ(batches[1].firstQuad, 2u);
}

TEST_F(SceneCollectorTest, SpriteRectsAreTopLeftPixelsAndFillCutsFromTheLeft) {
    GameObject& canvas = AddCanvas("UI", 0);
    Image& image = AddImage(canvas, "Bar", {400, 100}, "Soft");
    image.SetFillAmount(0.25f);
    const QuadList& quads = Collect().ui;
    ASSERT_EQ(quads.QuadCount(), 1u);
    const auto& v = quads.Vertices();  // bottom-left, top-left, top-right, bottom-right
    // The bar is centred on a 1080 wide screen, so its left edge is 540 - 200 = 340.
    EXPECT_FLOAT_EQ(v[0].x, 340.f);
    EXPECT_FLOAT_EQ(v[2].x, 440.f);  // a quarter of 400 from the left edge
    EXPECT_FLOAT_EQ(v[0].u, 0.25f);
    // The texture is cut along with the shape: the sprite is half the atlas wide, and a quarter of
    // that past 0.25 gives 0.375.
    EXPECT_FLOAT_EQ(v[2].u, 0.25f + 0.5f * 0.25f);
    EXPECT_FLOAT_EQ(v[1].v, 0.f);   // the rectangle's top row
    EXPECT_FLOAT_EQ(v[0].v, 0.5f);  // two of four rows down

    image.SetFillAmount(0.f);
    // An empty bar adds no quad at all, rather than one of zero width.
    EXPECT_EQ(Collect().ui.QuadCount(), 0u);
}

TEST_F(SceneCollectorTest, AMissingTextureOrSpriteIsAPlaceholderAndOneLogLineEach) {
    GameObject& canvas = AddCanvas("UI", 0);
    AddImage(canvas, "NoAtlas", {10, 10}, "Lost");
    AddImage(canvas, "NoSprite", {10, 10}, "Unknown");
    // Collecting three times shows that a failed lookup is remembered: there are still two
    // warnings, not six.
    for (int frame = 0; frame < 3; ++frame)
        Collect();
    const auto& batches = list.ui.Batches();
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_TRUE(batches[0].texture->placeholder);
    EXPECT_TRUE(batches[1].texture->placeholder);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
    EXPECT_TRUE(log.Contains("nowhere.png"));
    EXPECT_TRUE(log.Contains("Unknown"));
}

TEST_F(SceneCollectorTest, LabelsDrawFromTheGlyphAtlasAsWideAsTheyMeasureWithInlineSprites) {
    ASSERT_TRUE(glyphs.IsLoaded());
    GameObject& canvas = AddCanvas("UI", 0);
    GameObject& object = canvas.CreateChild("Label");
    object.AddComponent<RectTransform>().SetSizeDelta({600, 200});
    auto& label = object.AddComponent<TextLabel>();
    label.SetFontSize(60.f);
    label.SetText("Wide <sprite name=Soft>");

    const QuadList& quads = Collect().ui;
    ASSERT_EQ(quads.QuadCount(), 5u);  // four glyphs (the space has none) and the sprite
    ASSERT_EQ(quads.Batches().size(), 2u);
    EXPECT_EQ(quads.Batches()[0].texture, &glyphs.Image());
    EXPECT_EQ(quads.Batches()[1].texture->name, "ui");
    // The sprite, an em square, ends the line: the line is centred at the label's centre.
    const float width = label.PreferredWidth();
    // The sprite is the fifth quad, so its vertices start at 4 * 4 = 16, and adding 2 picks its
    // top-right corner.
    const float spriteRight = quads.Vertices()[4 * 4 + 2].x;
    EXPECT_NEAR(spriteRight, 540.f + width / 2.f, 0.01f);
    EXPECT_NEAR(spriteRight - quads.Vertices()[4 * 4].x, 60.f, 0.01f);
    // The first 16 vertices are the four letters. They may start up to one pixel left of the
    // measured line but must not run past the sprite's right edge.
    for (size_t i = 0; i < 16; ++i) {
        EXPECT_GE(quads.Vertices()[i].x, 540.f - width / 2.f - 1.f);
        EXPECT_LE(quads.Vertices()[i].x, spriteRight);
    }
}

TEST_F(SceneCollectorTest, MeshesGroupByShapeInTheirPoseAndSeeThroughOnesDrawApart) {
    GameObject& a = scene().CreateObject("A");
    a.GetTransform().SetPosition({1, 2, 3});
    a.GetTransform().SetLocalScale({2, 2, 2});
    a.AddComponent<MeshRenderer>().SetSize({0.5f, 1.f, 2.f});
    // Half alpha moves this cube to the see-through list, so the opaque list holds only A.
    scene().CreateObject("B").AddComponent<MeshRenderer>().SetColor({1, 1, 1, 0.5f});
    auto& ball = scene().CreateObject("Ball").AddComponent<MeshRenderer>();
    ball.SetShape(PrimitiveType::Sphere);
    ball.SetColor({0, 0, 0, 0});  // fully clear: nothing to draw

    Collect();
    const auto cube = static_cast<size_t>(PrimitiveType::Cube);
    ASSERT_EQ(list.opaque[cube].size(), 1u);
    EXPECT_EQ(list.seeThrough[cube].size(), 1u);
    EXPECT_TRUE(list.opaque[static_cast<size_t>(PrimitiveType::Sphere)].empty());
    // The unit box's corner lands at the position plus half of size times scale.
    const Vector3 corner = list.opaque[cube][0].model.MultiplyPoint({0.5f, 0.5f, 0.5f});
    // x is 1 + 0.5 * 0.5 * 2 = 1.5, y is 2 + 0.5 * 1 * 2 = 3 and z is 3 + 0.5 * 2 * 2 = 5.
    EXPECT_NEAR(corner.x, 1.5f, 1e-5f);
    EXPECT_NEAR(corner.y, 3.f, 1e-5f);
    EXPECT_NEAR(corner.z, 5.f, 1e-5f);
}

TEST_F(SceneCollectorTest, TheWorldIsDrawnThroughTheCameraTheRaysAreCastWith) {
    // A disabled camera placed first in the scene must be passed over in favour of the enabled
    // one.
    scene().CreateObject("Off").AddComponent<Camera>().SetEnabled(false);
    GameObject& rig = scene().CreateObject("Rig");
    rig.GetTransform().SetPosition({-0.3f, 11.9f, -6.5f});
    rig.GetTransform().SetEulerAngles({60.f, 10.f, 0.f});
    Camera& camera = rig.AddComponent<Camera>();
    camera.SetFieldOfView(48.f);
    // Portrait and landscape are both tried, because the projection has to follow the screen's
    // aspect ratio as it changes.
    for (const Vector2 screen : {Vector2{1080.f, 1920.f}, Vector2{1920.f, 1080.f}}) {
        runtime.GetScreen().SetSize(screen.x, screen.y);
        ASSERT_TRUE(Collect().hasCamera);
        for (const Vector3 world : {Vector3{0, 0, 0}, Vector3{3, -0.5f, 2}, Vector3{-2, 1, 5}}) {
            const Vector3 ndc = list.viewProjection.MultiplyPoint(world);
            const Vector3 expected = camera.WorldToScreenPoint(world);
            // Normalised coordinates run from -1 to 1, so adding 1, halving and scaling by the
            // screen size gives pixels. The results must agree with WorldToScreenPoint to within a
            // twentieth of a pixel, or touches would miss what is drawn.
            EXPECT_NEAR((ndc.x + 1.f) * 0.5f * screen.x, expected.x, 0.05f);
            EXPECT_NEAR((ndc.y + 1.f) * 0.5f * screen.y, expected.y, 0.05f);
            EXPECT_GT(ndc.z, -1.f);  // in front of the near plane
        }
    }
}

TEST_F(SceneCollectorTest, APlayingEffectThrowsABurstThatRisesFallsAndFadesThenDrawsNothing) {
    GameObject& object = scene().CreateObject("Vfx");
    const Vector3 origin{1.f, 0.f, 2.f};
    object.GetTransform().SetPosition(origin);
    auto& effect = object.AddComponent<ParticleEffect>();
    SpriteNameSetter setter("Soft");
    effect.Fields(setter);
    auto& plain = scene().CreateObject("Plain").AddComponent<ParticleEffect>();
    plain.Play();  // no sprite: nothing to draw
    // Takes the middle of each quad as the average of two opposite corners. It reads the list as
    // it stands, so Collect must have run first.
    const auto centres = [this] {
        std::vector<Vector3> out;
        const auto& v = list.world.Vertices();
        for (size_t i = 0; i + 3 < v.size(); i += 4)
            out.push_back(Vector3{v[i].x + v[i + 2].x, v[i].y + v[i + 2].y, v[i].z + v[i + 2].z} * 0.5f);
        return out;
    };
    EXPECT_EQ(Collect().world.QuadCount(), 0u);  // not playing

    effect.Play();
    ASSERT_EQ(Collect().world.QuadCount(), static_cast<size_t>(SceneCollector::BURST_PARTICLES));
    // On the first frame the particles all sit at the effect's own position, fully opaque.
    for (const Vector3& centre : centres()) EXPECT_NEAR(Vector3::Distance(centre, origin), 0.f, 1e-4f);
    EXPECT_EQ(list.world.Vertices().front().a, 255);

    backend.RunSeconds(0.3f);
    ASSERT_EQ(Collect().world.QuadCount(), static_cast<size_t>(SceneCollector::BURST_PARTICLES));
    float lowest = 1e9f, spread = 0.f;
    for (const Vector3& centre : centres()) {
        lowest = std::min(lowest, centre.y);
        // Height is left out, so this measures only how far the burst has spread sideways.
        spread = std::max(spread, Vector3::Distance(Vector3{centre.x, 0.f, centre.z}, Vector3{origin.x, 0.f, origin.z}));
    }
    EXPECT_GT(lowest, origin.y);  // all thrown up
    EXPECT_GT(spread, 0.3f);      // and out
    const uint8_t fading = list.world.Vertices().front().a;
    EXPECT_LT(fading, 255);

    backend.RunSeconds(0.6f);  // past the top: falling, fainter
    // At 0.9 seconds the particles are all still drawn, so they fade out rather than drop away one
    // by one. By 1.4 seconds none is left.
    ASSERT_EQ(Collect().world.QuadCount(), static_cast<size_t>(SceneCollector::BURST_PARTICLES));
    EXPECT_LT(list.world.Vertices().front().a, fading);
    backend.RunSeconds(0.5f);  // the burst is over, though the effect plays on
    EXPECT_TRUE(effect.IsPlaying());
    EXPECT_EQ(Collect().world.QuadCount(), 0u);
}

TEST_F(SceneCollectorTest, AWarmFrameAllocatesNothing) {
#if defined(__SANITIZE_ADDRESS__)
    // Under the address sanitizer the count proves nothing, so the test is skipped rather than
    // passed.
    GTEST_SKIP() << "the sanitizer's allocator is not counted";
#endif
    GameObject& canvas = AddCanvas("UI", 0);
    // Plain and atlas images alternate, so each one starts a new texture run and the batch list is
    // put to use as well as the quads.
    for (int i = 0; i < 20; ++i)
        AddImage(canvas, "Image", {10, 10}, i % 2 ? "Soft" : "");
    GameObject& label = canvas.CreateChild("Label");
    label.AddComponent<RectTransform>().SetSizeDelta({400, 100});
    label.AddComponent<TextLabel>().SetText("Level 12 <sprite=Soft>");
    for (int i = 0; i < 30; ++i)
        scene().CreateObject("Mesh").AddComponent<MeshRenderer>();
    scene().CreateObject("Camera").AddComponent<Camera>();
    const long cold = g_allocations;
    Collect();
    EXPECT_GT(g_allocations, cold);  // the first frame sizes its lists: the count sees it
    // One more frame runs before the count is taken, so the check covers only the five frames
    // after it, when the lists have reached their size.
    Collect();
    const long before = g_allocations;
    for (int frame = 0; frame < 5; ++frame)
        Collect();
    EXPECT_EQ(g_allocations, before);
    // Makes sure the quiet frames really collected the scene and did not skip it.
    EXPECT_EQ(list.MeshCount(), 30u);
}

}  // namespace
}  // namespace fl::test
