/*
 * Covers the data that the mesh, sprite and text renderers hold, without drawing anything. A tile
 * written as JSON is loaded into the scene, read back field by field, then dumped and loaded again
 * to show that nothing is lost. The other tests check that a copied renderer has its own colours
 * and that a sprite pointer and its name change together. Loading problems show up as entries in
 * the fixture's log, which is why the tests look there as well as at the returned pointer.
 */
#include <gtest/gtest.h>

#include "platform/io/Json.h"
#include "platform/math/MathPrinters.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/SceneDocument.h"
#include "support/EngineFixture.h"

namespace fl::test {
namespace {

class RenderDataTest : public EngineFixture {
protected:
    // A tile as a level template would author it: body, target mark and price label.
    GameObject* LoadTile() {
        // Mixes the accepted colour forms: a hex string, and arrays of three or four numbers,
        // where a missing fourth means opaque. In a raw string the \n stays as two characters, so
        // it is the JSON parser that makes the line break. "_flipY" is left out to show its
        // default.
        const std::optional<Json> document = ParseJson(R"({
            "name": "Tile",
            "components": [{"type": "MeshRenderer", "_shape": "Capsule", "_size": [1, 0.2, 1],
                            "_colors": ["#FF0000", [0, 1, 0, 0.5]]}],
            "children": [
                {"name": "Target", "components": [{"type": "SpriteRenderer", "_sprite": "TargetMark",
                                                   "_color": [0.5, 0.5, 1], "_flipX": true}]},
                {"name": "Price", "components": [{"type": "TextMesh", "_text": "Buy\n100", "_color": "#FFFF00",
                                                  "_fontSize": 24}]}
            ]
        })",
                                                       "tile");
        // A null result reports the failure to the caller, because gtest's ASSERT macros cannot be
        // used in a function that returns a value.
        if (!document)
            return nullptr;
        return LoadObject(*document, scene(), nullptr, {"tile", {}});
    }
};

TEST_F(RenderDataTest, LoadsFromADocumentAndDumpsBackTheSame) {
    GameObject* tile = LoadTile();
    ASSERT_NE(tile, nullptr);
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty log.
    ASSERT_TRUE(log.Entries().empty()) << log.Entries().front().text;

    const auto* mesh = tile->GetComponent<MeshRenderer>();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->Shape(), PrimitiveType::Capsule);
    EXPECT_EQ(mesh->Size(), Vector3(1, 0.2f, 1));
    ASSERT_EQ(mesh->MaterialCount(), 2u);
    EXPECT_EQ(mesh->GetColor(0), Color::Red());
    EXPECT_EQ(mesh->GetColor(1), Color(0, 1, 0, 0.5f));

    const auto* sprite = tile->FindChild("Target")->GetComponent<SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->SpriteName(), "TargetMark");
    EXPECT_EQ(sprite->GetSprite(), nullptr);  // resolved later by the sprite catalogue's owner
    EXPECT_EQ(sprite->GetColor(), Color(0.5f, 0.5f, 1));
    EXPECT_TRUE(sprite->FlipX());
    EXPECT_FALSE(sprite->FlipY());

    const auto* label = tile->FindChild("Price")->GetComponent<TextMesh>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Text(), "Buy\n100");
    EXPECT_EQ(label->GetColor(), Color(1, 1, 0));
    EXPECT_EQ(label->FontSize(), 24.f);

    // A dump reloads into an equal tree, so authoring tools can round-trip level pieces.
    const Json dumped = DumpObject(*tile);
    // Loaded beside the first tile in the same scene; the two are separate trees.
    GameObject* reloaded = LoadObject(dumped, scene(), nullptr, {"dump", {}});
    ASSERT_NE(reloaded, nullptr);
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().text;
    // Comparing the two dumps covers the whole tree, including fields that have no check of their
    // own above.
    EXPECT_EQ(DumpObject(*reloaded), dumped);
}

TEST_F(RenderDataTest, MaterialColoursBelongToOneRenderer) {
    GameObject* tile = LoadTile();
    ASSERT_NE(tile, nullptr);
    auto& original = *tile->GetComponent<MeshRenderer>();
    // Instantiate is given the component and returns the matching component of the copy, so both
    // renderers can be changed and compared directly.
    MeshRenderer& copy = Instantiate(original);

    EXPECT_TRUE(copy.SetColor(1, Color::Blue()));
    // The form without an index sets material 0 alone: index 1 must still be blue afterwards, and
    // the original must keep both of its colours.
    EXPECT_TRUE(copy.SetColor(Color::Black()));
    EXPECT_EQ(copy.GetColor(1), Color::Blue());
    EXPECT_EQ(copy.GetColor(0), Color::Black());
    EXPECT_EQ(original.GetColor(1), Color(0, 1, 0, 0.5f));
    EXPECT_EQ(original.GetColor(0), Color::Red());

    // An index the renderer lacks changes nothing.
    for (int index : {-1, 2}) {
        // With two materials the valid indices are 0 and 1, so -1 and 2 are the nearest ones
        // outside. Setting reports false, and reading falls back to white.
        EXPECT_FALSE(copy.SetColor(index, Color::Yellow())) << index;
        EXPECT_EQ(copy.GetColor(index), Color::White()) << index;
    }
    EXPECT_EQ(copy.MaterialCount(), 2u);
}

TEST_F(RenderDataTest, ASpriteAndItsNameNeverDisagree) {
    // Static because the renderer hands back this very address, and the scene that holds the
    // renderer outlives the test body.
    static const Sprite MARK{"TargetMark", nullptr, {}, {0.5f, 0.5f}, 100.f};
    auto& renderer = scene().CreateObject("Target").AddComponent<SpriteRenderer>();
    renderer.SetSprite(&MARK);
    EXPECT_EQ(renderer.SpriteName(), "TargetMark");
    // Setting the name the sprite already has keeps the pointer. A different name drops it, since
    // the old sprite would no longer match, and a null sprite clears the name.
    renderer.SetSpriteName("TargetMark");
    EXPECT_EQ(renderer.GetSprite(), &MARK);
    renderer.SetSpriteName("Arrow");
    EXPECT_EQ(renderer.GetSprite(), nullptr);
    renderer.SetSprite(nullptr);
    EXPECT_EQ(renderer.SpriteName(), "");
}

}  // namespace
}  // namespace fl::test
