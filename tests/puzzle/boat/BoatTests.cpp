/*
 * Tests the boat's way from stop to stop and the scrolling of the water planes. The Boats tests
 * start a level with the given stop points, call MoveToNextStop and run frames, comparing
 * position, state and two signals of arrival: the boat's own OnStop and the BoatStopped event. The
 * Water tests load two planes under a PropsMovement and call Tick with chosen times, so their
 * distances do not depend on the frame length. Begin and Build fill the pointers that the tests
 * use and have to come first.
 */
#include <gtest/gtest.h>

#include "puzzle/boat/PropsMovement.h"
#include "puzzle/session/PuzzleLevel.h"

namespace fl::test::flow {
namespace {

// The boat starts at (0, 0, -4) and sails BOAT_SPEED * DELTA = 1 unit a frame.
constexpr float START_Z = -4.f;
// The frame time is written out here and has to stay equal to the one the fixture runs with, as
// the frame counts of the sail cases are reckoned in strides.
constexpr float STRIDE = BOAT_SPEED * 0.1f;

class Boats : public PuzzleLevel {
protected:
    // A failed ASSERT returns only from this function, which is why the tests wrap the call in
    // ASSERT_NO_FATAL_FAILURE as well.
    void Begin(std::vector<Vector3> stopPoints) {
        LevelLayout layout;
        layout.stops = std::move(stopPoints);
        ASSERT_NO_FATAL_FAILURE(Start(json::array(), TrainMoveType::TogetherNavmesh, layout));
        ASSERT_NO_FATAL_FAILURE(Stage());
        boat = Boat();
        ASSERT_NE(boat, nullptr);
        // Added after staging, so the counter covers only the stops a test brings about itself.
        boat->OnStop.Add(this, [this] { ++stops; });
    }
    BoatView* boat = nullptr;
    int stops = 0;
};

// With an empty list the stop is reported inside MoveToNextStop itself: no frame runs, the boat
// does not move, and both signals are still raised once.
TEST_F(Boats, WithoutStopPointsStopAtOnce) {
    ASSERT_NO_FATAL_FAILURE(Begin({}));
    EXPECT_EQ(boat->State(), BoatState::None);
    boat->MoveToNextStop();
    EXPECT_EQ(boat->State(), BoatState::Stop);
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(Count(GameEvents::BoatStopped), 1);
    ExpectNear(boat->GetTransform().Position(), Vector3(0.f, 0.f, START_Z));
}

// How far the stop lies ahead, and in which frame the boat reports it.
struct SailCase {
    const char* name;
    float distance;
    int framesToStop;
};

// Runs each distance as its own test on a freshly started level.
class BoatSails : public Boats, public ::testing::WithParamInterface<SailCase> {};

TEST_P(BoatSails, AdvanceAtTheirSpeedAndStopWithinATenthOfTheStop) {
    const SailCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Begin({{0.f, 0.f, START_Z + c.distance}}));
    boat->MoveToNextStop();
    EXPECT_EQ(boat->State(), BoatState::Move);
    for (int frame = 1; frame <= c.framesToStop; ++frame) {
        SCOPED_TRACE(frame);
        RunFrames(1);
        // The step is cut off at the stop, so the boat cannot overshoot. With 0.05 to go, the
        // first frame moves it 0.05 and not a full stride.
        const float travelled = std::min(c.distance, STRIDE * static_cast<float>(frame));
        ExpectNear(boat->GetTransform().Position(), Vector3(0.f, 0.f, START_Z + travelled), 1e-5f);
        EXPECT_EQ(boat->State(), frame < c.framesToStop ? BoatState::Move : BoatState::Stop);
        EXPECT_EQ(stops, frame < c.framesToStop ? 0 : 1);
    }
    // Further frames must not report the same stop again.
    RunFrames(3);
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(Count(GameEvents::BoatStopped), 1);
}

// The boat stops once 0.1 or less is left after a step, without jumping the remainder. At 1.05 the
// first stride leaves 0.05, so it stops at 1.0. At 1.15 it leaves 0.15, which is too far, and the
// second frame covers the rest.
INSTANTIATE_TEST_SUITE_P(Distances, BoatSails,
                         ::testing::Values(SailCase{"CloseBy", 0.05f, 1},
                                           SailCase{"AStrideAndAHair", STRIDE + 0.05f, 1},
                                           SailCase{"JustOutOfReach", STRIDE + 0.15f, 2},
                                           SailCase{"FourStrides", 4.f * STRIDE, 4}),
                         [](const ::testing::TestParamInfo<SailCase>& info) { return info.param.name; });

TEST_F(Boats, PastTheLastStopStayStoppedAndRaiseNothing) {
    ASSERT_NO_FATAL_FAILURE(Begin({{0.f, 0.f, START_Z + 0.05f}}));
    boat->MoveToNextStop();
    RunFrames(1);
    ASSERT_EQ(boat->State(), BoatState::Stop);

    // Unlike the call with no stop points at all, a call after the last stop raises nothing again.
    // StopPointId stays at 1, one past the only index, 0.
    boat->MoveToNextStop();
    RunFrames(3);
    EXPECT_EQ(boat->State(), BoatState::Stop);
    EXPECT_EQ(boat->StopPointId(), 1);
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(Count(GameEvents::BoatStopped), 1);
}

TEST_F(Boats, CarryThePassengersWithTheirAgentsOffUntilTheStop) {
    ASSERT_NO_FATAL_FAILURE(Begin({{0.f, 0.f, 0.f}}));
    TrainView* train = BringTrain(Config(1, 2));
    const std::vector<BasePeopleView*> row = PeopleOf(train);
    std::vector<Vector3> before;
    for (BasePeopleView* people : row)
        before.push_back(people->GetTransform().Position());
    const auto agentsOn = [&] {
        return std::all_of(row.begin(), row.end(),
                           [](BasePeopleView* people) { return people->Agent()->Enabled(); });
    };
    const auto agentsOff = [&] {
        return std::none_of(row.begin(), row.end(),
                            [](BasePeopleView* people) { return people->Agent()->Enabled(); });
    };
    // Set inside the handler because the order is the point: checking the agents after the stop
    // could not tell whether they were on before the listeners were called.
    bool onAtStop = false;
    boat->OnStop.Add(this, [&] { onAtStop = agentsOn(); });

    boat->MoveToNextStop();
    EXPECT_TRUE(agentsOff());
    // Two of the four strides, so the boat is still under way.
    RunFrames(2);
    EXPECT_TRUE(agentsOff());
    ASSERT_TRUE(RunUntil([&] { return boat->State() == BoatState::Stop; }));
    // On again before anyone hears of the stop, so a train brought in then can walk.
    EXPECT_TRUE(onAtStop);
    for (size_t i = 0; i < row.size(); ++i)
        ExpectNear(row[i]->GetTransform().Position(), before[i] + Vector3(0.f, 0.f, -START_Z));
    // The head of the two holds the start tile, while the second passenger has no tile yet.
    EXPECT_EQ(TilesOf(train), (std::vector<CollisionListener*>{Tile(0, 0), nullptr}));
}

// Two water planes facing +x, one tile step (2) apart: the front one (First) at x = 0, the one
// at the end of the row (Last) at x = 2.
class Water : public PuzzleLevel {
protected:
    void Build(const char* frontAlignment) {
        // Ends inside an open JSON string: the alignment is appended next, and the following raw
        // string closes it. Only the front plane's alignment varies; the other is Last in both
        // tests.
        const std::string plane = R"({"type": "WaterTile", "_waterAlignment": ")";
        GameObject* root = LoadObject(
            json::parse(
                R"({"name": "Water", "components": [{"type": "PropsMovement", "_type": "PropsMovement",
               "_waterTiles": [{"path": "Front", "component": "WaterTile"}, {"path": "End", "component": "WaterTile"}],
               "_tileStep": 2, "_speed": 4}],
             "children": [
               {"name": "Front", "position": [0, 0, 0], "rotation": [0, 90, 0], "components": [)" +
                plane + frontAlignment + R"("}]},
               {"name": "End", "position": [2, 0, 0], "rotation": [0, 90, 0], "components": [)" +
                plane + R"(Last"}]}]})"),
            scene(), nullptr, {"water", {}});
        ASSERT_NE(root, nullptr);
        water = root->GetComponent<PropsMovement>();
        front = root->FindChild("Front")->GetComponent<WaterTile>();
        end = root->FindChild("End")->GetComponent<WaterTile>();
        water->Init();
        for (WaterTile* tile : {front, end})
            tile->OnStopMovement.Add(this, [this](WaterTile* t) { ended.push_back(t); });
    }
    float X(const WaterTile* tile) const { return tile->GetTransform().Position().x; }

    PropsMovement* water = nullptr;
    WaterTile* front = nullptr;
    WaterTile* end = nullptr;
    std::vector<WaterTile*> ended;
};

TEST_F(Water, ShiftsOneTileStepAndRecyclesTheEndOfTheRow) {
    ASSERT_NO_FATAL_FAILURE(Build("First"));
    water->Move();
    water->Tick(0.25f);  // speed 4: one unit
    EXPECT_NEAR(X(front), 1.f, 1e-5f);
    EXPECT_NEAR(X(end), 3.f, 1e-5f);
    EXPECT_TRUE(ended.empty());

    // The second unit completes the step of 2: front goes from 0 to 2 and end from 2 to 4. Then
    // end is put one tile step behind front, at 2 - 2 = 0.
    water->Tick(0.25f);
    EXPECT_EQ(ended, (std::vector<WaterTile*>{front, end}));
    // The end of the row went round behind the front: the planes cover the same water again,
    // with their roles swapped.
    EXPECT_NEAR(X(front), 2.f, 1e-5f);
    EXPECT_NEAR(X(end), 0.f, 1e-5f);
    EXPECT_EQ(front->Alignment(), WaterAlignment::Last);
    EXPECT_EQ(end->Alignment(), WaterAlignment::First);
    EXPECT_FALSE(front->Moving());
    EXPECT_FALSE(end->Moving());
}

// No plane is First, so there is nothing to place the end behind. It stays at 2 + 4 * 0.5 = 4 but
// still takes over the role of First.
TEST_F(Water, WithoutAFrontPlaneLeavesTheEndWhereItStopped) {
    ASSERT_NO_FATAL_FAILURE(Build("None"));
    water->Move();
    water->Tick(0.5f);
    EXPECT_NEAR(X(end), 4.f, 1e-5f);
    EXPECT_EQ(end->Alignment(), WaterAlignment::First);
    EXPECT_EQ(front->Alignment(), WaterAlignment::None);
}

}  // namespace
}  // namespace fl::test::flow
