/*
 * Exercises board tiles by calling them directly: who claims a tile, when a target completes or
 * reopens, which line piece shows and what blocking does to the outline. The BoardTiles tests hand
 * passengers of three spawned trains to AddPeople and RemovePeople without any walking, then read
 * back the tile's drawing flag, colour, target and passenger list. The order of these calls is
 * what matters, since a tile falls back to an end still resting on it and resets when none is
 * left. The last test checks the block of authored cells, on a board and in templates loaded from
 * a folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "content/Templates.h"
#include "platform/scene/Destroy.h"
#include "puzzle/board/BoardFixture.h"

namespace fl::test {
namespace {

// The colour expected of a tile and its outline while no train end holds it.
const Color DEFAULT_COLOR = *Color::FromHex("#E8E2D4");

// A row of tiles and real trains of passengers whose steps are the tiles' targets.
class BoardTiles : public BoardGame {
protected:
    // The configs, passenger lists and counters have default initializers, so they are ready
    // before this body runs, although they are declared further down.
    BoardTiles() {
        BuildBoard(6, 1);
        redPeople = Passengers(SpawnTrain(red));
        greenPeople = Passengers(SpawnTrain(green));
        earlierPeople = Passengers(SpawnTrain(redEarlier));
        // The handler takes column by value, because it is called long after the loop variable is
        // gone. Each tile so counts into its own slot of came.
        for (int column = 0; column < 6; ++column)
            Tile(column, 0)->OnPeopleCame.Add({this, [this, column] { ++came[static_cast<size_t>(column)]; }});
    }

    // red and redEarlier are built from identical arguments, so telling their passengers apart
    // takes more than train id, size or colour.
    const TrainConfig& red = Config(1, 3, Color::Red());
    const TrainConfig& green = Config(2, 1, Color::Green());
    // An earlier step of the red train: the same TrainId, another step config.
    const TrainConfig& redEarlier = Config(1, 3, Color::Red());
    std::vector<BasePeopleView*> redPeople;
    std::vector<BasePeopleView*> greenPeople;
    std::vector<BasePeopleView*> earlierPeople;
    std::vector<int> came = std::vector<int>(6, 0);
};

// Two conditions have to hold together: the passenger is an end of its train, and this is its last
// move. A single passenger counts as an end. Every case gets a tile of its own, columns 0 to 4 of
// the 6, so no claim leaks into the next case.
TEST_F(BoardTiles, OnlyATrainEndThatStopsForGoodClaimsTheTile) {
    ASSERT_EQ(redPeople.size(), 3u);
    // The fourth case proves something only if this passenger really is a middle one.
    ASSERT_EQ(redPeople[1]->Alignment(), PeopleAlignment::Middle);
    struct Case {
        const char* name;
        BasePeopleView* people;
        bool lastMove;
        bool claims;
    };
    const Case cases[] = {
        {"head at the end of its walk", redPeople[0], true, true},
        {"tail at the end of its walk", redPeople[2], true, true},
        {"one-passenger train", greenPeople[0], true, true},
        {"middle at the end of its walk", redPeople[1], true, false},
        {"head stopping on its way", redPeople[0], false, false},
    };
    int column = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CollisionListener* tile = Tile(column, 0);
        tile->AddPeople(c.people, c.lastMove);
        EXPECT_EQ(tile->CanDrawLine(), c.claims);
        // Without a claim the tile and its outline keep the default colour, yet the passenger is
        // still listed below.
        EXPECT_EQ(tile->GetColor(), c.claims ? c.people->GetColor() : DEFAULT_COLOR);
        EXPECT_EQ(OutlineColor(tile), c.claims ? c.people->GetColor() : DEFAULT_COLOR);
        ASSERT_EQ(tile->Peoples().size(), 1u);
        EXPECT_EQ(tile->Peoples()[0].Get(), c.people);
        EXPECT_EQ(came[static_cast<size_t>(column)], 1);  // raised for every arrival, target or not
        ++column;
    }
}

// Passing and resting passengers share one list, in order of arrival, and both raise OnPeopleCame.
TEST_F(BoardTiles, PassengersArriveInOrder) {
    CollisionListener* tile = Tile(0, 0);
    tile->AddPeople(redPeople[1], false);
    tile->AddPeople(greenPeople[0], true);
    ASSERT_EQ(tile->Peoples().size(), 2u);
    EXPECT_EQ(tile->Peoples()[0].Get(), redPeople[1]);
    EXPECT_EQ(tile->Peoples()[1].Get(), greenPeople[0]);
    EXPECT_TRUE(tile->HavePeople());
    EXPECT_EQ(came[0], 2);
}

// Completion looks at the step the passenger belongs to and not at its place in the train: the
// middle passenger completes the target although it could not claim the tile.
TEST_F(BoardTiles, OnlyThePassengersOfTheAwaitedStepCompleteATarget) {
    struct Case {
        const char* name;
        BasePeopleView* people;
        bool completes;
    };
    const Case cases[] = {
        {"another train", greenPeople[0], false},
        {"an earlier step of the same train id", earlierPeople[0], false},
        {"a middle passenger of the awaited step", redPeople[1], true},
        {"the head of the awaited step", redPeople[0], true},
    };
    int column = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CollisionListener* tile = Tile(column++, 0);
        tile->GenerateTarget(&red);
        ASSERT_TRUE(Visible(tile, "Target"));
        tile->AddPeople(c.people, true);
        EXPECT_EQ(tile->TargetComplete(), c.completes);
        // The mark is the inverse of completion: it hides once the target is met and stays for the
        // two passengers that do not count.
        EXPECT_EQ(Visible(tile, "Target"), !c.completes);
        // Leaving reopens a completed target but does not drop the awaited step, so the same train
        // can complete it again. For the first two cases this checks that leaving changes nothing.
        tile->RemovePeople(c.people);
        EXPECT_FALSE(tile->TargetComplete());
        EXPECT_TRUE(Visible(tile, "Target"));
        EXPECT_EQ(tile->AwaitTrain(), &red);
    }
}

TEST_F(BoardTiles, AnEndStillRestingKeepsTheTileAPathStartInItsColour) {
    CollisionListener* tile = Tile(0, 0);
    tile->AddPeople(redPeople[0], true);
    // The latest end to arrive gives the tile its colour, here green over red. When it leaves, the
    // colour falls back to the end still resting.
    tile->AddPeople(greenPeople[0], true);
    ASSERT_EQ(tile->GetColor(), Color::Green());
    EXPECT_EQ(tile->RestingEnds(), (std::vector<BasePeopleView*>{redPeople[0], greenPeople[0]}));
    tile->RemovePeople(greenPeople[0]);
    EXPECT_TRUE(tile->CanDrawLine());  // the red head still rests here
    EXPECT_EQ(tile->GetColor(), Color::Red());
    EXPECT_EQ(OutlineColor(tile), Color::Red());
    ASSERT_EQ(tile->Peoples().size(), 1u);
    EXPECT_EQ(tile->Peoples()[0].Get(), redPeople[0]);

    // A passenger that walked across without resting leaves the red head its tile.
    tile->RemovePeople(redPeople[1]);
    EXPECT_TRUE(tile->CanDrawLine());

    // Suspended drawing stays suspended when one of two ends leaves.
    tile->AddPeople(greenPeople[0], true);
    // Earlier the remaining red head kept drawing allowed. Here the flag was already off, so
    // falling back to that head must not switch it on again.
    tile->DisableDrag();
    tile->RemovePeople(greenPeople[0]);
    EXPECT_FALSE(tile->CanDrawLine());

    // The last end leaving resets the tile.
    tile->RemovePeople(redPeople[0]);
    EXPECT_FALSE(tile->CanDrawLine());
    EXPECT_EQ(tile->GetColor(), DEFAULT_COLOR);
    EXPECT_TRUE(tile->RestingEnds().empty());
}

TEST_F(BoardTiles, ListsItsLiveEndsIntoACallersBufferAndForgetsDestroyedOnes) {
    CollisionListener* tile = Tile(0, 0);
    std::vector<BasePeopleView*> ends = {greenPeople[0], nullptr};  // whatever the buffer held goes
    // This overload fills the caller's vector and has to empty it first: the two stale entries
    // must be gone even though the tile has no end to report.
    tile->RestingEnds(ends);
    EXPECT_TRUE(ends.empty());
    EXPECT_FALSE(tile->HasRestingEnd());

    tile->AddPeople(redPeople[0], true);
    tile->AddPeople(greenPeople[0], true);
    tile->RestingEnds(ends);
    EXPECT_EQ(ends, (std::vector<BasePeopleView*>{redPeople[0], greenPeople[0]}));
    EXPECT_TRUE(tile->HasRestingEnd());

    // Ends destroyed with their objects, without having left the tile, are no path starts.
    DestroyImmediate(redPeople[0]->GetGameObject());
    DestroyImmediate(greenPeople[0]->GetGameObject());
    // Both passenger pointers dangle from here on, so the test asks only the tile about them and
    // never reads through them.
    tile->RestingEnds(ends);
    EXPECT_TRUE(ends.empty());
    EXPECT_FALSE(tile->HasRestingEnd());
}

// RemovePeople is called here for passengers that were never added. With no end resting, the tile
// resets its colour and drawing flag; whether the target reopens depends on the leaver's step.
// redPeople[2] belongs to the awaited step and reopens it, greenPeople[0] does not.
TEST_F(BoardTiles, LeavingWithoutHavingRestedStillResetsTheTile) {
    CollisionListener* tile = Tile(0, 0);
    tile->GenerateTarget(&red);
    tile->AddPeople(redPeople[1], false);  // a step of a walk: it claims nothing
    ASSERT_TRUE(tile->TargetComplete());
    tile->RemovePeople(redPeople[2]);  // walked across, never added
    EXPECT_FALSE(tile->CanDrawLine());
    EXPECT_EQ(tile->GetColor(), DEFAULT_COLOR);
    EXPECT_FALSE(tile->TargetComplete());
    EXPECT_TRUE(Visible(tile, "Target"));
    // The reset does not empty the list: the passenger that was added and has not left is still
    // there.
    ASSERT_EQ(tile->Peoples().size(), 1u);
    EXPECT_EQ(tile->Peoples()[0].Get(), redPeople[1]);

    // Someone else's passenger passing by does not reopen the target.
    tile->AddPeople(redPeople[2], false);
    ASSERT_TRUE(tile->TargetComplete());
    tile->RemovePeople(greenPeople[0]);
    EXPECT_TRUE(tile->TargetComplete());
    EXPECT_FALSE(tile->CanDrawLine());
}

TEST_F(BoardTiles, TargetMarksFollowTheStepsOfTheSession) {
    CollisionListener* tile = Tile(1, 0);
    tile->GenerateTarget(&red);
    tile->AddPeople(redPeople[0], true);
    // The next step targets the tile again while the passenger still stands on it.
    const TrainConfig& nextStep = Config(1, 3, Color::Blue());
    // Completion carries over to the new step because the tile is not emptied in between, but the
    // mark comes back in the new step's colour. Blue instead of red makes that visible.
    tile->GenerateTarget(&nextStep);
    EXPECT_TRUE(tile->TargetComplete());
    EXPECT_EQ(tile->AwaitTrain(), &nextStep);
    EXPECT_EQ(TargetColor(tile), Color::Blue());
    EXPECT_TRUE(Visible(tile, "Target"));

    // Ends the target altogether: no awaited step, no completion and no mark, unlike a passenger
    // leaving, which keeps the awaited step.
    tile->CompleteTarget();
    EXPECT_EQ(tile->AwaitTrain(), nullptr);
    EXPECT_FALSE(tile->TargetComplete());
    EXPECT_FALSE(Visible(tile, "Target"));
    EXPECT_TRUE(tile->HavePeople());  // whatever the passengers

    // An escape point uses the same awaited step and mark as a target and adds the arrow.
    // MakeSimplePoint has to take back all of it.
    tile->MakeEscapePoint(&green);
    EXPECT_TRUE(tile->EscapePoint());
    EXPECT_EQ(tile->AwaitTrain(), &green);
    EXPECT_EQ(TargetColor(tile), Color::Green());
    EXPECT_TRUE(Visible(tile, "Target"));
    EXPECT_TRUE(Visible(tile, "TargetArrow"));
    tile->MakeSimplePoint();
    EXPECT_FALSE(tile->EscapePoint());
    EXPECT_EQ(tile->AwaitTrain(), nullptr);
    EXPECT_FALSE(Visible(tile, "Target"));
    EXPECT_FALSE(Visible(tile, "TargetArrow"));
}

TEST_F(BoardTiles, OnePieceShowsAtATimeAndAMissingKindKeepsTheCurrentOne) {
    CollisionListener* tile = Tile(0, 0);
    for (LineType kind : {LineType::Point, LineType::PointLine, LineType::SimpleLine, LineType::RotationLine}) {
        tile->ActivateLineView(kind);
        EXPECT_EQ(Shown(tile), kind);
        ASSERT_NE(tile->CurrentLineView(), nullptr);
        EXPECT_EQ(tile->CurrentLineView()->GetLineType(), kind);
    }
    tile->ActivateLineView(LineType::PointLine);
    tile->ActivateLineView(LineType::None);  // no piece of that kind
    // Asking for a kind without a piece hides the one on show, while CurrentLineView goes on
    // pointing at it.
    EXPECT_EQ(Shown(tile), LineType::None);
    ASSERT_NE(tile->CurrentLineView(), nullptr);
    EXPECT_EQ(tile->CurrentLineView()->GetLineType(), LineType::PointLine);
    tile->Rotate({NeighborAlignment::Left});  // turns the piece that was current
    // Left stands for 270 in the piece's table, so the hidden PointLine piece did receive the
    // turn.
    EXPECT_EQ(Yaw(tile), 270.f);

    tile->ActivateLineView(LineType::SimpleLine);
    tile->DeactivateAllLine();
    EXPECT_EQ(Shown(tile), LineType::None);
    EXPECT_EQ(tile->CurrentLineView()->GetLineType(), LineType::SimpleLine);

    tile->SetLineColor(Color::Green());  // every piece, shown or not
    for (const Ref<BaseLineView>& piece : tile->BaseLineViews())
        EXPECT_EQ(piece->GetGameObject()->FindChild("Body")->GetComponent<MeshRenderer>()->GetColor(), Color::Green());
}

// BlockTile and UnblockTile change only the flag. The outline follows it when OnValidate runs, so
// the outline is still visible after the first BlockTile and hidden after the second one plus
// OnValidate.
TEST_F(BoardTiles, BlockingInPlayLeavesTheOutline) {
    CollisionListener* tile = Tile(2, 0);
    tile->BlockTile();
    EXPECT_TRUE(tile->Block());
    EXPECT_TRUE(Visible(tile, "Outline"));
    tile->UnblockTile();
    EXPECT_FALSE(tile->Block());
    EXPECT_TRUE(Visible(tile, "Outline"));

    tile->BlockTile();
    tile->OnValidate();
    EXPECT_FALSE(Visible(tile, "Outline"));
    // Clearing a blocked tile must not bring its outline back.
    tile->Clear(false);
    EXPECT_FALSE(Visible(tile, "Outline"));
    tile->UnblockTile();
    tile->OnValidate();
    EXPECT_TRUE(Visible(tile, "Outline"));
    tile->AddPeople(redPeople[0], true);
    // The outline is switched off by hand on an unblocked tile, so that Clear(true) has something
    // to restore. It also drops the passenger added just before.
    tile->OutlineDisable();
    tile->Clear(true);
    EXPECT_TRUE(Visible(tile, "Outline"));
    EXPECT_FALSE(tile->HavePeople());
}

// Derives from BoardGame directly, because the test builds a board with authored fields and needs
// none of the trains above.
class BlockedTiles : public BoardGame {};

TEST_F(BlockedTiles, AuthoredBlockHidesTheOutlineOnInitAndInTheCatalogue) {
    // The callback supplies extra fields per cell; only column 1 is authored as blocked, and
    // column 0 serves as the control.
    BuildBoard(2, 1, [](int column, int) { return json{{"_block", column == 1}}; });
    EXPECT_TRUE(Tile(1, 0)->Block());
    EXPECT_FALSE(Visible(Tile(1, 0), "Outline"));
    EXPECT_TRUE(Visible(Tile(0, 0), "Outline"));

    // The catalogue checks its templates once they are loaded.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("fl-blocked-cells-" + std::to_string(::getpid()));
    // The process id in the folder name keeps test processes running side by side out of each
    // other's files.
    std::filesystem::create_directories(folder);
    // Each stream is a temporary that closes at the end of its statement, so both documents are
    // fully written before Load reads the folder.
    std::ofstream(folder / "Blocked.json") << CellDocument("Blocked", {}, 0, 0, {{"_block", true}}).dump();
    std::ofstream(folder / "Open.json") << CellDocument("Open", {}, 1, 0).dump();
    std::unique_ptr<Templates> catalogue = Templates::Load(folder);
    // Comes before the asserts, which leave the test on failure and would leave the folder behind.
    std::filesystem::remove_all(folder);
    ASSERT_NE(catalogue->FindTemplate("Blocked"), nullptr);
    ASSERT_NE(catalogue->FindTemplate("Open"), nullptr);
    EXPECT_FALSE(catalogue->FindTemplate("Blocked")->FindChild("Outline")->ActiveSelf());
    EXPECT_TRUE(catalogue->FindTemplate("Open")->FindChild("Outline")->ActiveSelf());
}

}  // namespace
}  // namespace fl::test
