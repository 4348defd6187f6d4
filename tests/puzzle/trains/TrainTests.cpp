/*
 * Drives trains and their passengers directly on a staged level, without a level config to bring
 * them. A train gets its config, spawns a row of passengers, leads the head onto the start tile
 * and then walks drawn paths from either end. The tests follow which passenger holds which tile,
 * which tiles may start a path, and when the end-of-move and escape events fire. They also cover
 * the move types and the return of trains and passengers to their pools. Trains must be at rest
 * before a new path is checked, so most tests bring a train, settle it and then act.
 */
#include <gtest/gtest.h>

#include "puzzle/session/PuzzleLevel.h"

namespace fl::test::flow {
namespace {

class Trains : public PuzzleLevel {
protected:
    // Stage takes the place of Load, and the level list is empty, so the trains on the board are
    // those a test spawns or brings itself. The move type is fixed here for the whole test.
    void Begin(TrainMoveType moveType = TrainMoveType::TogetherNavmesh) {
        ASSERT_NO_FATAL_FAILURE(Start(json::array(), moveType));
        ASSERT_NO_FATAL_FAILURE(Stage());
    }
    // The colour of a tile that no train end rests on, used to check that a tile left behind loses
    // the train's colour.
    static Color TileColor() { return Color::FromHex("#E0E0E0").value(); }
};

TEST_F(Trains, SpawnTheirPassengersInARowWithBothEndsMarked) {
    ASSERT_NO_FATAL_FAILURE(Begin());
    using A = PeopleAlignment;
    // Expected alignments by passenger count. A lone passenger is First and not Last, and a train
    // of none has an empty row.
    const std::vector<std::vector<A>> rows = {
        {}, {A::First}, {A::First, A::Last}, {A::First, A::Middle, A::Last}};
    for (size_t count = 0; count < rows.size(); ++count) {
        SCOPED_TRACE(count);
        // The count also serves as the id and sets the red channel, so count 3 gives red 0.3 and
        // no two trains share a colour.
        const TrainConfig& config =
            Config(static_cast<int>(count), static_cast<int>(count), 0, TaskType::SetTrain,
                   Color(0.1f * static_cast<float>(count), 0.5f, 0.9f, 1.f));
        TrainView* train = trains->SpawnTrain();
        // Rows run along x, so the trains are set 2 apart in z to keep them from overlapping.
        const Vector3 place = TrainSpawn() + Vector3(0.f, 0.f, 2.f * static_cast<float>(count));
        train->SetPosition(place);
        train->SetTrainConfig(&config);

        EXPECT_EQ(train->GetTrainConfig(), &config);
        const std::vector<BasePeopleView*> row = PeopleOf(train);
        ASSERT_EQ(row.size(), count);
        for (size_t i = 0; i < row.size(); ++i) {
            BasePeopleView& people = *row[i];
            EXPECT_EQ(people.ID(), static_cast<int>(i));
            EXPECT_EQ(people.Owner(), train);
            EXPECT_EQ(people.Alignment(), rows[count][i]);
            EXPECT_EQ(people.GetTransform().Parent(), &train->GetTransform());
            // From the train's people spawn point along -x.
            ExpectNear(people.GetTransform().Position(),
                       place + Vector3(0.25f - SPAWN_DISTANCE * static_cast<float>(i), 0.f, 0.f));
            // The train colour on the listed materials only.
            const MeshRenderer* figure = people.GetGameObject()->GetComponentInChildren<MeshRenderer>();
            // Of the three materials the first and third take the train colour, while the middle
            // one keeps its own #202020.
            EXPECT_EQ(figure->Colors(),
                      (std::vector<Color>{config.Color, Color::FromHex("#202020").value(), config.Color}));
            EXPECT_EQ(people.GetColor(), config.Color);
        }
    }
}

TEST_F(Trains, LeadTheHeadOntoTheStartTileAndLineUpTheRestBesideIt) {
    ASSERT_NO_FATAL_FAILURE(Begin());
    const TrainConfig& config = Config(1, 3);
    TrainView* train = trains->SpawnTrain();
    train->SetPosition(TrainSpawn());
    train->SetTrainConfig(&config);
    // Counts the end-of-move events: three passengers walk, but the train must report a single
    // end.
    int endMoves = 0;
    train->OnEndMove.Add(this, [&] { ++endMoves; });
    CollisionListener* start = Grid()->GetStartCollisionListener();
    train->MoveTrainIntoGrid(start);

    const std::vector<BasePeopleView*> row = PeopleOf(train);
    for (BasePeopleView* people : row) {
        EXPECT_EQ(people->State(), PeopleState::Move);
        EXPECT_FLOAT_EQ(people->Agent()->Speed(), START_SPEED);
    }
    // The head holds the start tile as soon as it sets off, before it gets there. The followers
    // hold no tile, because they are to stand beside the board.
    EXPECT_EQ(row[0]->GetCollisionListener(), start);
    EXPECT_EQ(row[1]->GetCollisionListener(), nullptr);

    ASSERT_TRUE(RunUntil([&] { return Settled(train); }));
    // The head (i = 0) ends on the tile itself, and the passenger with i = 2 ends two spawn
    // distances from it along -x.
    for (size_t i = 0; i < row.size(); ++i) {
        ExpectNear(
            row[i]->GetTransform().Position(),
            start->GetTransform().Position() + Vector3(-SPAWN_DISTANCE * static_cast<float>(i), 0.f, 0.f));
    }
    EXPECT_EQ(TilesOf(train), (std::vector<CollisionListener*>{start, nullptr, nullptr}));
    // The head at rest makes the start tile a path start in the train's colour.
    EXPECT_TRUE(start->CanDrawLine());
    EXPECT_EQ(start->GetColor(), config.Color);
    EXPECT_EQ(endMoves, 1);
    EXPECT_EQ(Count(GameEvents::PeopleStopped), 1);
}

TEST_F(Trains, NeedAsManyTilesAsPassengersToComeOffTheStartTile) {
    ASSERT_NO_FATAL_FAILURE(Begin());
    TrainView* train = BringTrain(Config(1, 3));
    const std::vector<BasePeopleView*> row = PeopleOf(train);
    std::vector<Vector3> before;
    for (BasePeopleView* people : row)
        before.push_back(people->GetTransform().Position());
    // Empties the log so that the message checked below can only come from the refused move.
    log.Clear();

    // Two path tiles for three passengers: the followers beside the board hold no tiles that could
    // make up the difference, so the train refuses and nobody moves.
    EXPECT_FALSE(train->MovePeople(Path({{1, 0}, {0, 0}}), PeopleAlignment::First));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Can`t move"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    RunFrames(5);
    for (size_t i = 0; i < row.size(); ++i) {
        EXPECT_EQ(row[i]->State(), PeopleState::Idle);
        ExpectNear(row[i]->GetTransform().Position(), before[i]);
    }
    EXPECT_EQ(TilesOf(train), (std::vector<CollisionListener*>{Tile(0, 0), nullptr, nullptr}));

    // With three tiles each passenger gets one. The head takes the first tile of the path and the
    // tail stays on the start tile.
    EXPECT_TRUE(MoveAndSettle(train, Path({{2, 0}, {1, 0}, {0, 0}})));
    EXPECT_EQ(TilesOf(train), Path({{2, 0}, {1, 0}, {0, 0}}));
    for (BasePeopleView* people : row)
        ExpectNear(people->GetTransform().Position(),
                   people->GetCollisionListener()->GetTransform().Position());
    // Both ends are path starts; the middle is not.
    EXPECT_TRUE(Tile(2, 0)->CanDrawLine());
    EXPECT_TRUE(Tile(0, 0)->CanDrawLine());
    EXPECT_FALSE(Tile(1, 0)->CanDrawLine());
    EXPECT_EQ(Tile(2, 0)->GetColor(), train->GetColor());
}

// The question a release asks each train whose end rests on the pressed tile: the path's tiles
// and the tiles of passengers off it, each tile once, must be at least the passengers.
TEST_F(Trains, WouldWalkAPathWhenItAndTheTilesOffItHoldEveryPassenger) {
    ASSERT_NO_FATAL_FAILURE(Begin());
    // The followers have no tile yet, so only the path counts: 2 tiles are too few for 3
    // passengers, and 3 are enough.
    TrainView* train = BringTrain(Config(1, 3));  // the head on the start tile, two beside the board
    EXPECT_FALSE(train->CanMove(Path({{1, 0}, {0, 0}})));
    EXPECT_TRUE(train->CanMove(Path({{2, 0}, {1, 0}, {0, 0}})));
    ASSERT_TRUE(MoveAndSettle(train, Path({{2, 0}, {1, 0}, {0, 0}})));

    // Both followers put on one tile off the path by hand: it counts once.
    const std::vector<BasePeopleView*> row = PeopleOf(train);
    // No frames are run after these calls, since a passenger holds its new tile from the moment it
    // is sent there.
    row[1]->MoveTo(At(3, 1), Tile(3, 1), false);
    row[2]->MoveTo(At(3, 1), Tile(3, 1), false);
    struct Case {
        const char* name;
        std::vector<CollisionListener*> path;
        bool walks;
    };
    // The head is on (2, 0) and both followers share (3, 1), so 3 tiles are needed. The cases give
    // 2 + 1 = 3, then 1 + 1 = 2, then 2 + 0 = 2 because (3, 1) is already in the path, and then 3
    // + 0 = 3.
    const std::vector<Case> cases = {
        {"two path tiles and the shared one", Path({{3, 0}, {2, 0}}), true},
        {"one path tile and the shared one", Path({{2, 0}}), false},
        {"the shared tile on the path is not counted again", Path({{3, 1}, {2, 0}}), false},
        {"three path tiles", Path({{3, 1}, {3, 0}, {2, 0}}), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(train->CanMove(c.path), c.walks);
    }
}

TEST_F(Trains, DrawnFromTheTailMoveTailFirstAndTheHeadComesLast) {
    ASSERT_NO_FATAL_FAILURE(Begin());
    TrainView* train = BringTrain(Config(1, 3));
    ASSERT_TRUE(MoveAndSettle(train, Path({{2, 0}, {1, 0}, {0, 0}})));
    // After this move the row stands on (2, 0), (1, 0) and (0, 0), which puts the tail on the
    // start tile, where the next path begins.
    BasePeopleView* tail = PeopleOf(train).back();
    int endMoves = 0;
    bool tailStoodAtTheEnd = false;
    train->OnEndMove.Add(this, [&] {
        ++endMoves;
        // Recorded inside the event because the tail would be at rest after settling in any case.
        // This shows that the passenger leading the move had already stopped when the event fired.
        tailStoodAtTheEnd = tail->State() == PeopleState::Idle && tail->GetCollisionListener() == Tile(0, 2);
    });

    // From the tail on the start tile up the first column.
    EXPECT_TRUE(MoveAndSettle(train, Path({{0, 2}, {0, 1}, {0, 0}}), PeopleAlignment::Last));
    // TilesOf lists the head first. The tail led to (0, 2), so the row now reads as the path
    // reversed, with the head on (0, 0).
    EXPECT_EQ(TilesOf(train), Path({{0, 0}, {0, 1}, {0, 2}}));
    EXPECT_EQ(endMoves, 1);
    EXPECT_TRUE(tailStoodAtTheEnd);
    EXPECT_TRUE(Tile(0, 2)->CanDrawLine());
    EXPECT_TRUE(Tile(0, 0)->CanDrawLine());
    EXPECT_FALSE(Tile(0, 1)->CanDrawLine());
    EXPECT_EQ(Tile(0, 2)->GetColor(), train->GetColor());
    // The tiles it left are plain again.
    for (CollisionListener* left : Path({{2, 0}, {1, 0}})) {
        // A tile must be released once its passenger has gone, or it would stay occupied and still
        // offer itself as a path start.
        EXPECT_FALSE(left->HavePeople());
        EXPECT_FALSE(left->CanDrawLine());
        EXPECT_EQ(left->GetColor(), TileColor());
    }
}

TEST_F(Trains, ParkOnTheEscapePointOfAnotherTrain) {
    ASSERT_NO_FATAL_FAILURE(Begin());
    TrainView* train = BringTrain(Config(1, 1));
    ASSERT_TRUE(MoveAndSettle(train, Path({{1, 0}, {0, 0}})));
    // The escape point is made for train 9, while the train on the board has id 1. The train was
    // moved to (1, 0) first, so the start tile is free to walk onto.
    Grid()->CreateEscapeTargetFor(Config(9, 0, 0, TaskType::RemoveTrain));
    int escapes = 0;
    PeopleOf(train).front()->OnEscape.Add(this, [&](BasePeopleView*) { ++escapes; });

    EXPECT_TRUE(MoveAndSettle(train, Path({{0, 0}, {1, 0}})));
    // Gives a passenger that wrongly takes the tile as its exit the time to walk off.
    RunFrames(20);
    EXPECT_EQ(TilesOf(train), std::vector<CollisionListener*>{Tile(0, 0)});
    EXPECT_EQ(PeopleOf(train).front()->State(), PeopleState::Idle);
    EXPECT_EQ(escapes, 0);
    EXPECT_EQ(trains->Trains().size(), 1u);
}

TEST_F(Trains, LeaveThroughTheirEscapePointAndGoBackToThePoolWithTheLastPassenger) {
    ASSERT_NO_FATAL_FAILURE(Begin());
    TrainView* train = BringTrain(Config(1, 2));
    // Two passengers on a path of three tiles: the head stops on (2, 0) and the tail on (1, 0), so
    // the start tile is empty.
    ASSERT_TRUE(MoveAndSettle(train, Path({{2, 0}, {1, 0}, {0, 0}})));
    Grid()->CreateEscapeTargetFor(Config(1, 0, 0, TaskType::RemoveTrain));
    // The row is read now because the passengers leave the train during the escape; the handlers
    // below are attached to these same objects.
    const std::vector<BasePeopleView*> row = PeopleOf(train);
    std::vector<std::pair<int, bool>> escaped;  // (ID, train still live) as each one leaves
    for (BasePeopleView* people : row) {
        people->OnEscape.Add(this, [&](BasePeopleView* p) {
            escaped.emplace_back(p->ID(), !trains->Trains().empty());
            EXPECT_FALSE(p->GetGameObject()->ActiveSelf());  // already back in the pool
        });
    }

    // From the tail onto the start tile: both walk to it, rest an instant and walk off.
    EXPECT_TRUE(train->MovePeople(Path({{0, 0}, {1, 0}}), PeopleAlignment::Last));
    ASSERT_TRUE(RunUntil([&] { return escaped.size() == 2; }));
    // The tail (ID 1) leaves first, with the train still live. When the head (ID 0) leaves, the
    // train has already been taken off the live list.
    EXPECT_EQ(escaped, (std::vector<std::pair<int, bool>>{{1, true}, {0, false}}));
    EXPECT_TRUE(trains->Trains().empty());
    EXPECT_TRUE(peoples->Peoples().empty());
    EXPECT_FALSE(train->GetGameObject()->ActiveSelf());
    // Going back to the pool also moves the train under the pool's group, so it no longer hangs on
    // the level.
    EXPECT_EQ(train->GetTransform().Parent(), &TrainPool().Group()->GetTransform());
    EXPECT_FALSE(Tile(0, 0)->HavePeople());
}

TEST_F(Trains, OneAtATimeAcceptAShortPathAndStopAtThePassengerOnTheFarEnd) {
    ASSERT_NO_FATAL_FAILURE(Begin(TrainMoveType::BySequenceNavmesh));
    TrainView* train = BringTrain(Config(1, 3));
    int endMoves = 0;
    train->OnEndMove.Add(this, [&] { ++endMoves; });

    // Started, but the pieces are not kept.
    EXPECT_FALSE(train->MovePeople(Path({{1, 0}, {0, 0}}), PeopleAlignment::First));
    ASSERT_TRUE(RunUntil([&] { return Settled(train); }));
    const std::vector<BasePeopleView*> row = PeopleOf(train);
    std::vector<Vector3> settled;
    for (BasePeopleView* people : row)
        settled.push_back(people->GetTransform().Position());
    // Runs on after the train has settled, to show that no further round of steps begins and the
    // positions hold.
    RunFrames(20);
    for (size_t i = 0; i < row.size(); ++i) {
        EXPECT_EQ(row[i]->State(), PeopleState::Idle);
        ExpectNear(row[i]->GetTransform().Position(), settled[i]);
    }

    // The head stepped on, the next one onto the tile it left, the last one queued up beside it.
    EXPECT_EQ(TilesOf(train), (std::vector<CollisionListener*>{Tile(1, 0), Tile(0, 0), nullptr}));
    ExpectNear(settled[2], At(0, 0) + Vector3(-SPAWN_DISTANCE, 0.f, 0.f));
    EXPECT_TRUE(Tile(1, 0)->CanDrawLine());
    EXPECT_EQ(endMoves, 1);  // once, when the cycle is over, so a waiting session can settle
}

// Runs the same test for each move type in which a train accepts no path.
class RefusingTrains : public Trains, public ::testing::WithParamInterface<TrainMoveType> {};

TEST_P(RefusingTrains, RefuseEveryPathAndStayWhereTheyAre) {
    ASSERT_NO_FATAL_FAILURE(Begin(GetParam()));
    TrainView* train = BringTrain(Config(1, 1));
    const Vector3 before = PeopleOf(train).front()->GetTransform().Position();

    // Three tiles are plenty for one passenger, so the refusal comes from the move type and not
    // from the length of the path.
    EXPECT_FALSE(train->MovePeople(Path({{2, 0}, {1, 0}, {0, 0}}), PeopleAlignment::First));
    RunFrames(10);
    EXPECT_EQ(PeopleOf(train).front()->State(), PeopleState::Idle);
    ExpectNear(PeopleOf(train).front()->GetTransform().Position(), before);
    EXPECT_EQ(TilesOf(train), std::vector<CollisionListener*>{Tile(0, 0)});
    // A refused path must leave the start tile usable, so that another path can be drawn from it.
    EXPECT_TRUE(Tile(0, 0)->CanDrawLine());
}

INSTANTIATE_TEST_SUITE_P(Modes, RefusingTrains,
                         ::testing::Values(TrainMoveType::None, TrainMoveType::TogetherMoveTowards),
                         [](const ::testing::TestParamInfo<TrainMoveType>& info) {
                             // The enum's own name labels the test, so a failure shows the move
                             // type at once.
                             return std::string(EnumName(info.param));
                         });

TEST_F(Trains, LetOtherPathsStartOnceTheLeaderHasStopped) {
    ASSERT_NO_FATAL_FAILURE(Begin());
    TrainView* parked = BringTrain(Config(1, 1));
    // The first train has to clear the start tile before the second can be brought onto it. On (0,
    // 1) it also serves as the probe for whether other paths may start.
    ASSERT_TRUE(MoveAndSettle(parked, Path({{0, 1}, {0, 0}})));
    TrainView* train = BringTrain(Config(2, 2));
    ASSERT_TRUE(MoveAndSettle(train, Path({{1, 0}, {0, 0}})));
    // Shows that the probe tile is drawable before the move, so the change to false below is
    // caused by the walking train.
    ASSERT_TRUE(Tile(0, 1)->CanDrawLine());

    BasePeopleView* second = PeopleOf(train).back();
    bool drawableAtStop = false;
    PeopleState secondAtStop = PeopleState::None;
    // Both values are taken when the event fires, because by the time the whole train has settled
    // the second passenger has stopped too.
    train->OnEndMove.Add(this, [&] {
        drawableAtStop = Tile(0, 1)->CanDrawLine();
        secondAtStop = second->State();
    });
    ASSERT_TRUE(train->MovePeople(Path({{3, 0}, {2, 0}, {1, 0}}), PeopleAlignment::First));
    // No path may start anywhere while it walks.
    EXPECT_FALSE(Tile(0, 1)->CanDrawLine());
    ASSERT_TRUE(RunUntil([&] { return Settled(train); }));

    EXPECT_TRUE(drawableAtStop);
    // The end of the move is reported when the leader stops, while the passenger behind it is
    // still walking to (2, 0).
    EXPECT_EQ(secondAtStop, PeopleState::MoveBySequence);
    EXPECT_EQ(TilesOf(train), Path({{3, 0}, {2, 0}}));
    EXPECT_TRUE(Tile(0, 1)->CanDrawLine());
}

TEST_F(Trains, AndPassengersLeaveTheFactoriesWithTheLevel) {
    ASSERT_NO_FATAL_FAILURE(Begin());
    TrainView* placed = BringTrain(Config(1, 2));
    // Handed out but never put on the level.
    BasePeopleView* strayPeople = peoples->SpawnPeople();
    TrainView* strayTrain = trains->SpawnTrain();
    // The idle counts are taken after the stray pair has been handed out, so every object that
    // comes back later shows up as an increase.
    const size_t idlePeople = PeoplePool().NumInactive();
    const size_t idleTrains = TrainPool().NumInactive();
    // These references turn false once their objects are destroyed, which a raw pointer could not
    // show.
    Ref<TrainView> placedRef(placed);
    Ref<BasePeopleView> placedHead(PeopleOf(placed).front());

    levels->DestroyLevel();
    EXPECT_TRUE(trains->Trains().empty());
    EXPECT_TRUE(peoples->Peoples().empty());
    EXPECT_FALSE(strayPeople->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(strayTrain->GetGameObject()->ActiveSelf());
    // Only the stray passenger goes back to the pool. The two placed ones belong to the level and
    // are destroyed with it, so the count grows by 1 and not by 3.
    EXPECT_EQ(PeoplePool().NumInactive(), idlePeople + 1);
    EXPECT_EQ(TrainPool().NumInactive(), idleTrains + 1);

    RunFrames(3);  // the level's objects are gone, and nothing ticks them
    EXPECT_FALSE(placedRef);
    EXPECT_FALSE(placedHead);
    // Checked again after the level's objects are gone, since their destruction must not add
    // anything to the pool later.
    EXPECT_EQ(PeoplePool().NumInactive(), idlePeople + 1);
}

}  // namespace
}  // namespace fl::test::flow
