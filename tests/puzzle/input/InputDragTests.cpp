/*
 * Drives path drawing from the pointer to the walking train on a small board. A press on a tile
 * that allows drawing starts a path, moves extend it one neighbour at a time, and the release
 * hands it to the train or clears it. The tests watch the tiles' pieces, the input's path and
 * Dragging, the pointDowns and pointUps counters and where the passengers end up. A press needs a
 * tile whose drawing flag is on, which comes from a train end resting there or from EnableDrag.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "puzzle/board/BoardFixture.h"

namespace fl::test {
namespace {

using Cells = std::vector<std::pair<int, int>>;

// Paths drawn with the pointer over a 3 × 3 board, start tile at (0, 0), seen from above.
class PathDrawing : public BoardGame {
protected:
    PathDrawing() { BuildBoard(3, 3); }

    std::vector<CollisionListener*> Tiles(const Cells& cells) const {
        std::vector<CollisionListener*> tiles;
        for (const auto& [column, row] : cells) tiles.push_back(Tile(column, row));
        return tiles;
    }
    // Copies the positions, so that a later call can be compared with them to show that nobody
    // moved.
    static std::vector<Vector3> Positions(const std::vector<BasePeopleView*>& people) {
        std::vector<Vector3> positions;
        for (const BasePeopleView* one : people) positions.push_back(one->GetTransform().Position());
        return positions;
    }
    // Looks at every cell of the grid and not just the path, so a piece left behind anywhere is
    // noticed.
    bool NoPieceShown() const {
        for (const Ref<GridItem>& cell : grid->GridItems()) {
            if (Shown(cell->GetCollisionListener()) != LineType::None) return false;
        }
        return true;
    }
    // A screen point over the ground beside the board, where no tile is.
    Vector2 BesideTheBoard() const { return ScreenPoint(Vector3(0.8f, 0.f, -2.f)); }
};

TEST_F(PathDrawing, TapShowsTheDotAndTakesItAwayInTheSameFrame) {
    TrainView& train = BringTrain(Config(1, 3, Color::Red()));
    const std::vector<BasePeopleView*> people = Passengers(train);
    CollisionListener* start = Tile(0, 0);
    ASSERT_TRUE(StandsOn(people[0], start));
    ASSERT_TRUE(start->CanDrawLine());
    const std::vector<Vector3> before = Positions(people);

    // Press and release fall into one frame, so the dot is gone before it could be seen active.
    // The current piece survives hiding and is the evidence that it was shown.
    Tap(start);
    EXPECT_EQ(pointDowns, 1);
    EXPECT_EQ(pointUps, 1);
    ASSERT_NE(start->CurrentLineView(), nullptr);
    EXPECT_EQ(start->CurrentLineView()->GetLineType(), LineType::Point);  // it was shown, in the tile's colour
    EXPECT_EQ(PieceColor(start), Color::Red());
    EXPECT_TRUE(NoPieceShown());
    EXPECT_TRUE(input->Path().empty());
    EXPECT_FALSE(input->Dragging());

    // Gives a wrongly started walk time to show itself.
    backend.RunFrames(10);
    EXPECT_EQ(Positions(people), before);
    for (const BasePeopleView* one : people) EXPECT_EQ(one->State(), PeopleState::Idle);
    EXPECT_TRUE(StandsOn(people[0], start));
    EXPECT_TRUE(start->CanDrawLine());
}

// The three reasons tested for a press to be ignored.
enum class PressedOn { TileWithoutDrawingFlag, BlockedTrainEnd, NoTile };

class PressStartsNothing : public PathDrawing, public ::testing::WithParamInterface<PressedOn> {};

// Every press is counted in pointDowns, even when no path starts. The release is not counted in
// pointUps, since there is no path to end.
TEST_P(PressStartsNothing, AndTheReleaseRaisesNoPointUp) {
    BringTrain(Config(1, 1, Color::Red()));
    // The centre tile has no passenger and so no drawing flag; this is the default for the first
    // case.
    Vector2 at = ScreenPoint(Tile(1, 1));
    if (GetParam() == PressedOn::BlockedTrainEnd) {
        Tile(0, 0)->BlockTile();
        // The train end still allows drawing here, so the block alone must be what refuses the
        // press.
        ASSERT_TRUE(Tile(0, 0)->CanDrawLine());
        at = ScreenPoint(Tile(0, 0));
    } else if (GetParam() == PressedOn::NoTile) {
        at = BesideTheBoard();
    }
    PointerDown(at);
    EXPECT_EQ(pointDowns, 1);
    EXPECT_FALSE(input->Dragging());
    EXPECT_TRUE(input->Path().empty());
    PointerMove(Tile(1, 0));
    PointerMove(Tile(0, 1));
    EXPECT_TRUE(input->Path().empty());
    EXPECT_TRUE(NoPieceShown());
    PointerUp(Tile(0, 1));
    EXPECT_EQ(pointUps, 0);
    // No piece was ever activated on the start tile, not even one hidden again as after a tap.
    EXPECT_EQ(Tile(0, 0)->CurrentLineView(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(PathDrawing, PressStartsNothing,
                         ::testing::Values(PressedOn::TileWithoutDrawingFlag, PressedOn::BlockedTrainEnd,
                                           PressedOn::NoTile));

// pieces needs one entry per cell of path, as the test reads both with the same index.
struct PieceCase {
    const char* name;
    Cells path;
    std::vector<std::pair<LineType, float>> pieces;  // kind and turn of each tile's piece, in path order
};

class PathPieces : public PathDrawing, public ::testing::WithParamInterface<PieceCase> {};

// The rotation tables of the test cells: one direction Forward 0, Right 90, Backward 180, Left 270;
// corners [Forward, Right] 0, [Right, Backward] 90, [Backward, Left] 180, [Left, Forward] 270.
TEST_P(PathPieces, ShowTheDirectionsOfTheGrowingPath) {
    const PieceCase& c = GetParam();
    const std::vector<CollisionListener*> path = Tiles(c.path);
    // Drawing is enabled and coloured by hand, so no train is needed. The path is not released,
    // hence nobody misses one. The colour of the first tile is expected on all the pieces.
    path.front()->EnableDrag();
    path.front()->ChangeColor(Color::Blue());
    Drag(path);

    EXPECT_TRUE(input->Dragging());
    EXPECT_EQ(PathTiles(), path);
    for (size_t i = 0; i < path.size(); ++i) {
        SCOPED_TRACE(path[i]->GetGameObject()->Name());
        EXPECT_EQ(Shown(path[i]), c.pieces[i].first);
        EXPECT_EQ(Yaw(path[i]), c.pieces[i].second);
        EXPECT_EQ(PieceColor(path[i]), Color::Blue());
    }
    // Tiles off the path must show nothing.
    for (const Ref<GridItem>& cell : grid->GridItems()) {
        CollisionListener* tile = cell->GetCollisionListener();
        if (std::find(path.begin(), path.end(), tile) == path.end()) {
            EXPECT_EQ(Shown(tile), LineType::None);
        }
    }
}

constexpr LineType END = LineType::PointLine;
constexpr LineType STRAIGHT = LineType::SimpleLine;
constexpr LineType CORNER = LineType::RotationLine;

// The first tile turns towards the next one and the last tile back to the one before: going right
// gives 90 and 270. A straight piece turns towards the next tile, so walking left gives 270 where
// walking right gives 90. In RightThenForward the corner at (1, 0) has Forward ahead and Left
// behind, and that set stands for 270.
INSTANTIATE_TEST_SUITE_P(
    PathDrawing, PathPieces,
    ::testing::Values(
        PieceCase{"TwoRight", {{0, 0}, {1, 0}}, {{END, 90}, {END, 270}}},
        PieceCase{"TwoForward", {{0, 0}, {0, 1}}, {{END, 0}, {END, 180}}},
        PieceCase{"TwoBackward", {{1, 2}, {1, 1}}, {{END, 180}, {END, 0}}},
        PieceCase{"StraightRight", {{0, 0}, {1, 0}, {2, 0}}, {{END, 90}, {STRAIGHT, 90}, {END, 270}}},
        PieceCase{"StraightLeft", {{2, 2}, {1, 2}, {0, 2}}, {{END, 270}, {STRAIGHT, 270}, {END, 90}}},
        PieceCase{"StraightForward", {{0, 0}, {0, 1}, {0, 2}}, {{END, 0}, {STRAIGHT, 0}, {END, 180}}},
        PieceCase{"StraightBackward", {{2, 2}, {2, 1}, {2, 0}}, {{END, 180}, {STRAIGHT, 180}, {END, 0}}},
        // A corner turns by [towards the next tile, towards the previous one].
        PieceCase{"RightThenForward", {{0, 0}, {1, 0}, {1, 1}}, {{END, 90}, {CORNER, 270}, {END, 180}}},
        PieceCase{"ForwardThenRight", {{0, 0}, {0, 1}, {1, 1}}, {{END, 0}, {CORNER, 90}, {END, 270}}},
        PieceCase{"LeftThenForward", {{2, 0}, {1, 0}, {1, 1}}, {{END, 270}, {CORNER, 0}, {END, 180}}},
        PieceCase{"RightThenBackward", {{0, 2}, {1, 2}, {1, 1}}, {{END, 90}, {CORNER, 180}, {END, 0}}},
        PieceCase{"Snake", {{0, 0}, {1, 0}, {1, 1}, {1, 2}, {2, 2}},
                  {{END, 90}, {CORNER, 270}, {STRAIGHT, 0}, {CORNER, 90}, {END, 270}}}),
    [](const ::testing::TestParamInfo<PieceCase>& info) { return std::string(info.param.name); });

TEST_F(PathDrawing, GrowthTakesOnlyFreeNeighboursOfThePathsEnd) {
    BringTrain(Config(1, 1, Color::Red()));
    TrainView& other = SpawnTrain(Config(2, 3, Color::Green()));
    // A middle passenger claims nothing, so its mere presence on the tile must be enough to keep
    // the path off.
    Tile(1, 0)->AddPeople(Passengers(other)[1], true);  // a passenger of another train rests here
    Tile(1, 1)->BlockTile();

    PointerDown(Tile(0, 0));
    // The steps build on each other: each row holds the whole path expected after that move, and a
    // refused move repeats the path of the row before. Moving back does not shorten the path, and
    // tiles the pointer jumped over are not filled in.
    const struct {
        const char* over;
        CollisionListener* tile;
        Cells path;
    } steps[] = {
        {"a tile with a passenger", Tile(1, 0), {{0, 0}}},
        {"past it, not a neighbour of the end", Tile(2, 0), {{0, 0}}},
        {"a diagonal, blocked tile", Tile(1, 1), {{0, 0}}},
        {"a neighbour", Tile(0, 1), {{0, 0}, {0, 1}}},
        {"back over the path", Tile(0, 0), {{0, 0}, {0, 1}}},
        {"a blocked neighbour", Tile(1, 1), {{0, 0}, {0, 1}}},
        {"two tiles ahead", Tile(2, 1), {{0, 0}, {0, 1}}},
        {"the next neighbour", Tile(0, 2), {{0, 0}, {0, 1}, {0, 2}}},
        {"a skipped tile's neighbour", Tile(2, 2), {{0, 0}, {0, 1}, {0, 2}}},
        {"the skipped tile", Tile(1, 2), {{0, 0}, {0, 1}, {0, 2}, {1, 2}}},
        {"the path's middle", Tile(0, 1), {{0, 0}, {0, 1}, {0, 2}, {1, 2}}},
    };
    // From the end at (0, 2) the tile (2, 2) is two columns away and refused. After (1, 2) has
    // been taken, the path has four tiles.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.over);
        PointerMove(step.tile);
        EXPECT_EQ(PathTiles(), Tiles(step.path));
    }
    // Leaving the board with the pointer down neither ends the drawing nor changes the path.
    PointerMove(BesideTheBoard());
    EXPECT_EQ(PathTiles().size(), 4u);
    EXPECT_EQ(Shown(Tile(1, 0)), LineType::None);
    EXPECT_EQ(Shown(Tile(1, 1)), LineType::None);
    EXPECT_TRUE(input->Dragging());
}

TEST_F(PathDrawing, RefusedPathLeavesTheBoardAsItWas) {
    TrainView& train = BringTrain(Config(1, 3, Color::Red()));
    const std::vector<BasePeopleView*> people = Passengers(train);
    // Taken after the train has arrived and before drawing starts, so it is the state a refused
    // path has to restore.
    const std::vector<TileState> before = BoardState();
    const std::vector<Vector3> positions = Positions(people);

    Drag({Tile(0, 0), Tile(1, 0)});  // the train needs three tiles to come off its row
    ASSERT_EQ(PathTiles().size(), 2u);
    PointerUp(Tile(1, 0));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Can`t move"));
    // A refusal by the train still counts as a release, unlike a path that has no train end on its
    // first tile.
    EXPECT_EQ(pointUps, 1);
    EXPECT_TRUE(input->Path().empty());
    EXPECT_FALSE(input->Dragging());
    EXPECT_TRUE(BoardState() == before);

    // Compared once right after the release and again after some frames, to catch changes that
    // arrive late.
    backend.RunFrames(10);
    EXPECT_TRUE(BoardState() == before);
    EXPECT_EQ(Positions(people), positions);
    for (const BasePeopleView* one : people) EXPECT_EQ(one->State(), PeopleState::Idle);
}

// Neither start tile holds a train end: one has a middle passenger, the other nobody. Drawing is
// switched on by hand, because such tiles would not allow it themselves.
TEST_F(PathDrawing, PathWithoutATrainEndOnItsFirstTileIsRefusedAndCleared) {
    // A middle passenger rests on a tile that drawing was restored to.
    TrainView& other = SpawnTrain(Config(2, 3, Color::Green()));
    Tile(1, 1)->AddPeople(Passengers(other)[1], true);
    Tile(1, 1)->EnableDrag();
    Tile(2, 0)->EnableDrag();

    Drag({Tile(1, 1), Tile(1, 2)});
    PointerUp(Tile(1, 2));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "First collision hasn`t main people"));
    // No release is reported on this way out, but the drawing still ends and its pieces go.
    EXPECT_EQ(pointUps, 0);
    EXPECT_FALSE(input->Dragging());
    EXPECT_TRUE(PathTiles().empty());
    EXPECT_EQ(Shown(Tile(1, 1)), LineType::None);
    EXPECT_EQ(Shown(Tile(1, 2)), LineType::None);

    // The next press starts a path of its own.
    PointerDown(Tile(2, 0));
    EXPECT_TRUE(input->Dragging());
    EXPECT_EQ(PathTiles(), Tiles({{2, 0}}));
    EXPECT_EQ(Shown(Tile(2, 0)), LineType::Point);
    // Without this the message of the first path would satisfy the check for the second.
    log.Clear();
    PointerUp(Tile(2, 0));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "First collision hasn`t main people"));
    EXPECT_TRUE(PathTiles().empty());
    EXPECT_EQ(Shown(Tile(2, 0)), LineType::None);
}

TEST_F(PathDrawing, ReleaseWhileInputIsOffIsMissed) {
    TrainView& train = BringTrain(Config(1, 3, Color::Red()));
    const std::vector<BasePeopleView*> people = Passengers(train);
    Drag({Tile(0, 0), Tile(1, 0)});

    // Switched off in the middle of a drawing: the path is kept, but moves and the release go
    // unheard, so Dragging stays true with the pointer up.
    input->InputOff();
    PointerMove(Tile(2, 0));
    EXPECT_EQ(PathTiles().size(), 2u);  // no growth either
    PointerUp(Tile(2, 0));
    EXPECT_TRUE(input->Dragging());
    EXPECT_EQ(pointUps, 0);

    input->InputOn();
    PointerMove(Tile(2, 0));  // the pointer is up, the drawing goes on
    EXPECT_EQ(PathTiles(), Tiles({{0, 0}, {1, 0}, {2, 0}}));
    EXPECT_TRUE(input->Dragging());

    // The press of this tap is counted but does not start a new path over the old one; its release
    // ends the drawing and sends the train off along all three tiles.
    Tap(Tile(2, 0));  // the next release ends it
    EXPECT_EQ(pointDowns, 2);
    EXPECT_EQ(pointUps, 1);
    EXPECT_FALSE(input->Dragging());
    EXPECT_TRUE(input->Path().empty());
    ASSERT_TRUE(RunUntilSettled());
    EXPECT_TRUE(StandsOn(people[0], Tile(2, 0)));
    EXPECT_TRUE(StandsOn(people[1], Tile(1, 0)));
    EXPECT_TRUE(StandsOn(people[2], Tile(0, 0)));
}

TEST_F(PathDrawing, ReleasedPathWalksTheTrainAlongItFromEitherEnd) {
    const TrainConfig& config = Config(1, 3, Color::Red());
    TrainView& train = BringTrain(config);
    const std::vector<BasePeopleView*> people = Passengers(train);
    ASSERT_EQ(people.size(), 3u);

    // Three tiles for three passengers: the head takes the last tile and the others line up behind
    // it, the tail on the first.
    Drag({Tile(0, 0), Tile(1, 0), Tile(2, 0)});
    PointerUp(Tile(2, 0));
    EXPECT_EQ(pointUps, 1);
    EXPECT_TRUE(input->Path().empty());
    EXPECT_FALSE(input->Dragging());
    EXPECT_EQ(Shown(Tile(2, 0)), LineType::PointLine);  // the passengers take the pieces away as they go
    EXPECT_EQ(people[0]->State(), PeopleState::MoveBySequence);

    ASSERT_TRUE(RunUntilSettled());
    EXPECT_TRUE(StandsOn(people[0], Tile(2, 0)));
    EXPECT_TRUE(StandsOn(people[1], Tile(1, 0)));
    EXPECT_TRUE(StandsOn(people[2], Tile(0, 0)));
    EXPECT_TRUE(NoPieceShown());
    // Only the two ends claim their tiles. The middle tile has a passenger but allows no drawing.
    EXPECT_TRUE(Tile(2, 0)->CanDrawLine());
    EXPECT_TRUE(Tile(0, 0)->CanDrawLine());
    EXPECT_FALSE(Tile(1, 0)->CanDrawLine());
    EXPECT_EQ(Tile(2, 0)->GetColor(), Color::Red());
    EXPECT_EQ(Tile(0, 0)->GetColor(), Color::Red());
    EXPECT_EQ(Tile(1, 0)->Peoples().size(), 1u);

    // The tail leads the next move; the head follows at the other end of the snake.
    Drag({Tile(0, 0), Tile(0, 1)});
    // The train is already off its row, so a path of two tiles is enough now. Everyone moves up by
    // one tile: the tail to (0, 1), the middle to (0, 0) and the head to (1, 0).
    PointerUp(Tile(0, 1));
    EXPECT_EQ(pointUps, 2);
    ASSERT_TRUE(RunUntilSettled());
    EXPECT_TRUE(StandsOn(people[2], Tile(0, 1)));
    EXPECT_TRUE(StandsOn(people[1], Tile(0, 0)));
    EXPECT_TRUE(StandsOn(people[0], Tile(1, 0)));
    // The head has left this tile with nobody else on it, so it loses its drawing flag.
    EXPECT_FALSE(Tile(2, 0)->HavePeople());
    EXPECT_FALSE(Tile(2, 0)->CanDrawLine());
    EXPECT_TRUE(Tile(0, 1)->CanDrawLine());
    EXPECT_TRUE(Tile(1, 0)->CanDrawLine());
    EXPECT_FALSE(Tile(0, 0)->CanDrawLine());
    EXPECT_TRUE(NoPieceShown());
}

TEST_F(PathDrawing, NoPathStartsWhileATrainWalks) {
    // This train is parked first to provide a second end from which a path could otherwise start.
    TrainView& first = BringTrain(Config(1, 1, Color::Green()));
    Drag({Tile(0, 0), Tile(0, 1), Tile(0, 2)});
    PointerUp(Tile(0, 2));
    ASSERT_TRUE(RunUntilSettled());
    BasePeopleView* parked = Passengers(first)[0];
    ASSERT_TRUE(StandsOn(parked, Tile(0, 2)));
    ASSERT_TRUE(Tile(0, 2)->CanDrawLine());

    TrainView& second = BringTrain(Config(2, 3, Color::Red()));
    Drag({Tile(0, 0), Tile(1, 0), Tile(2, 0)});
    PointerUp(Tile(2, 0));
    EXPECT_FALSE(Tile(0, 2)->CanDrawLine());  // suspended while the second train walks
    Tap(Tile(0, 2));
    EXPECT_TRUE(input->Path().empty());
    // The two releases so far belong to the two walks; the tap on the suspended tile adds none.
    EXPECT_EQ(pointUps, 2);

    // Drawing comes back once the leading passenger stops, the others may still be walking.
    BasePeopleView* leader = Passengers(second)[0];
    // Runs single frames to catch the moment the leader stops. The limit of 100 keeps a leader
    // that never stops from hanging the test.
    for (int frame = 0; frame < 100 && leader->State() != PeopleState::Idle; ++frame) backend.RunFrame();
    ASSERT_TRUE(StandsOn(leader, Tile(2, 0)));
    EXPECT_TRUE(Tile(0, 2)->CanDrawLine());
    EXPECT_TRUE(Tile(2, 0)->CanDrawLine());
    Drag({Tile(0, 2), Tile(1, 2)});
    EXPECT_EQ(PathTiles(), Tiles({{0, 2}, {1, 2}}));
    // The new path takes the colour of the parked train, not that of the one that has just moved.
    EXPECT_EQ(PieceColor(Tile(1, 2)), Color::Green());
}

class MoveModes : public PathDrawing, public ::testing::WithParamInterface<TrainMoveType> {};

// Modes that keep no path: the pieces go at the release, which still counts as one.
TEST_P(MoveModes, ReleaseClearsThePathAtOnce) {
    // Picks the move mode under test through the balance, before the train is brought in.
    LoadBalance(GetParam());
    TrainView& train = BringTrain(Config(1, 3, Color::Red()));
    const std::vector<BasePeopleView*> people = Passengers(train);
    const std::vector<TileState> before = BoardState();
    const std::vector<Vector3> positions = Positions(people);

    Drag({Tile(0, 0), Tile(1, 0), Tile(2, 0)});
    PointerUp(Tile(2, 0));
    EXPECT_EQ(pointUps, 1);
    EXPECT_TRUE(input->Path().empty());
    EXPECT_TRUE(NoPieceShown());

    ASSERT_TRUE(RunUntilSettled());
    // Only this mode of the three moves the train. After the other two, tiles and positions have
    // to equal the snapshots taken before drawing.
    if (GetParam() == TrainMoveType::BySequenceNavmesh) {
        EXPECT_TRUE(StandsOn(people[0], Tile(2, 0)));  // the train does move, one passenger at a time
    } else {
        EXPECT_TRUE(BoardState() == before);
        EXPECT_EQ(Positions(people), positions);
    }
}

INSTANTIATE_TEST_SUITE_P(PathDrawing, MoveModes,
                         ::testing::Values(TrainMoveType::None, TrainMoveType::TogetherMoveTowards,
                                           TrainMoveType::BySequenceNavmesh),
                         [](const ::testing::TestParamInfo<TrainMoveType>& info) {
                             // The enum name becomes part of the test name, so each value needs a
                             // name of its own made of characters that GoogleTest accepts.
                             return std::string(EnumName(info.param));
                         });

}  // namespace
}  // namespace fl::test
