/*
 * Checks how a set of tile directions picks the turn of a line piece. The first test runs
 * LineRotationConfig::Compare alone over a table of direction sets; the LinePiece tests load a
 * piece from a JSON document and drive it through Rotate and SetColor. Piece() loads the object
 * and also fills body, so it has to run before a test reads that pointer. Failed lookups are
 * observed through the fixture's error log.
 */
#include <gtest/gtest.h>

#include <vector>

#include <nlohmann/json.hpp>

#include "platform/math/Quaternion.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneDocument.h"
#include "puzzle/board/BaseLineView.h"
#include "puzzle/board/LineRotationConfig.h"
#include "support/EngineFixture.h"

namespace fl::test {
namespace {

using NA = NeighborAlignment;
using Directions = std::vector<NA>;

// A match takes an equal number of directions and a hit in the entry for each given one. The check
// runs one way only: for the last row both sizes are 2 and Right is found twice, so it passes
// although Forward was not given.
TEST(LineRotationConfig, ComparesTheSetOfDirections) {
    struct Case {
        Directions entry;
        Directions given;
        bool matches;
    };
    const Case cases[] = {
        {{NA::Right}, {NA::Right}, true},
        {{NA::Right}, {NA::Left}, false},
        {{NA::Forward, NA::Right}, {NA::Right, NA::Forward}, true},  // order does not matter
        {{NA::Forward, NA::Right}, {NA::Forward, NA::Right}, true},
        {{NA::Forward, NA::Right}, {NA::Forward, NA::Left}, false},
        {{NA::Forward, NA::Right}, {NA::Forward}, false},  // a different number of directions
        {{NA::Forward}, {NA::Forward, NA::Right}, false},
        {{}, {}, false},  // an empty set matches nothing, not even an empty entry
        {{NA::Forward}, {}, false},
        {{NA::Forward, NA::Right}, {NA::Right, NA::Right}, true},  // each given direction is in the entry
    };
    for (const Case& c : cases) {
        // The angle plays no part in the comparison, so one value serves all rows.
        const LineRotationConfig config(c.entry, 90.f);
        // The message indexes given[0], hence the guard for the rows with an empty set.
        EXPECT_EQ(config.Compare(c.given), c.matches)
            << "entry of " << c.entry.size() << " given " << c.given.size() << ": "
            << (c.given.empty() ? "-" : EnumName(c.given[0]));
    }
}

class LinePiece : public EngineFixture {
protected:
    // A corner piece as authored: a body turned off the level, two coloured parts and a rotation
    // table whose [Right, Backward] set appears twice.
    BaseLineView& Piece() {
        // The two entries for the repeated set carry different angles, 90 and 45, so the resulting
        // turn tells which of them was used.
        const nlohmann::json document = {
            {"name", "RotationLine"},
            {"components",
             {{{"type", "RotationLine"},
               {"_body", {{"path", "Body"}}},
               {"_meshRenderers",
                {{{"path", "Body"}, {"component", "MeshRenderer"}},
                 {{"path", "Body/Side"}, {"component", "MeshRenderer"}}}},
               {"_lineRotationConfigs",
                {{{"_neighborAlignments", {"Forward", "Right"}}, {"_yRotation", 0}},
                 {{"_neighborAlignments", {"Right", "Backward"}}, {"_yRotation", 90}},
                 {{"_neighborAlignments", {"Backward", "Right"}}, {"_yRotation", 45}}}}}}},
            {"children",
             {{{"name", "Body"},
               {"rotation", {10, 20, 30}},
               {"components", {{{"type", "MeshRenderer"}}}},
               {"children", {{{"name", "Side"}, {"components", {{{"type", "MeshRenderer"}, {"_colors", {"#FFFFFF", "#000000"}}}}}}}}}}}};
        GameObject* object = LoadObject(document, scene(), nullptr, {"piece", {}});
        body = &object->FindChild("Body")->GetTransform();
        return *object->GetComponent<BaseLineView>();
    }
    Transform* body = nullptr;
};

// The body is authored at (10, 20, 30). Expecting exactly (0, 90, 0) shows that the whole rotation
// is replaced, tilt included, and not just its y part.
TEST_F(LinePiece, RotateTurnsTheBodyAboutTheVerticalAxisOnly) {
    BaseLineView& piece = Piece();
    EXPECT_EQ(piece.GetLineType(), LineType::RotationLine);
    piece.Rotate({NA::Backward, NA::Right});
    EXPECT_TRUE(ApproxEqual(body->LocalRotation(), Quaternion::Euler(0, 90, 0), 1e-4f));  // the first entry that fits
    piece.Rotate({NA::Right, NA::Forward});
    EXPECT_TRUE(ApproxEqual(body->LocalRotation(), Quaternion::Euler(0, 0, 0), 1e-4f));
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(LinePiece, MissingEntryLogsAndKeepsTheRotation) {
    BaseLineView& piece = Piece();
    const Quaternion authored = body->LocalRotation();
    // Forward occurs in the first entry but Left occurs in none, so no entry of the table fits.
    piece.Rotate({NA::Left, NA::Forward});
    EXPECT_TRUE(ApproxEqual(body->LocalRotation(), authored));
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Can`t find LineRotationConfig type of std::vector<NeighborAlignment>"));
    // An empty set takes the same failure path and adds a second error.
    piece.Rotate({});
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_TRUE(ApproxEqual(body->LocalRotation(), authored));
}

TEST_F(LinePiece, SetColorPaintsTheFirstMaterialOfEveryPart) {
    BaseLineView& piece = Piece();
    piece.SetColor(Color::Red());
    const MeshRenderer* main = body->GetGameObject()->GetComponent<MeshRenderer>();
    const MeshRenderer* side = body->GetGameObject()->FindChild("Side")->GetComponent<MeshRenderer>();
    EXPECT_EQ(main->GetColor(0), Color::Red());
    EXPECT_EQ(side->GetColor(0), Color::Red());
    // Side is authored with white and black; only slot 0 is repainted, so the black in slot 1 must
    // survive.
    EXPECT_EQ(side->GetColor(1), Color::Black());
}

}  // namespace
}  // namespace fl::test
