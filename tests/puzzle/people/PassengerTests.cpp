#include <gtest/gtest.h>

#include <map>

#include "platform/scene/Destroy.h"
#include "puzzle/session/PuzzleLevel.h"

namespace fl::test::flow {
namespace {

class Passengers : public PuzzleLevel {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Start());
        ASSERT_NO_FATAL_FAILURE(Stage());
    }

    // A passenger of no train resting on `tile` (or at `position` beside the board).
    BasePeopleView& Standing(CollisionListener* tile, Vector3 position = {}) {
        BasePeopleView* people = peoples->SpawnPeople();
        EXPECT_NE(people, nullptr);
        people->SetMoveSpeed(START_SPEED);
        const Vector3 at = tile ? tile->GetTransform().Position() : position;
        people->SetPosition(at);
        people->MoveTo(at, tile, true);
        EXPECT_TRUE(RunUntil([&] { return people->State() == PeopleState::Idle; }));
        return *people;
    }
};

// One move of a train as one passenger sees it: the list t0..t4 (row 1 of the board, t4 the
// rear), its index in the move, and where it stands.
struct WayCase {
    const char* name;
    bool onRearTile;  // on t4, else beside the board
    int deleteCount;
    bool escape;
    std::vector<int> walked;  // the tiles it sets off to, in order; -1: off the board
    int restsOn;              // where it comes to rest for good; -1: it has left
};

class PassengerWays : public Passengers, public ::testing::WithParamInterface<WayCase> {};

TEST_P(PassengerWays, WalksTheTilesAheadOfItAndRestsOnTheLast) {
    const WayCase& c = GetParam();
    std::vector<CollisionListener*> way;
    for (int i = 0; i < 5; ++i)
        way.push_back(Tile(i, 1));
    BasePeopleView& people =
        c.onRearTile ? Standing(way[4]) : Standing(nullptr, At(4, 1) + Vector3(0.f, 0.f, -2.f));
    people.SetId(c.deleteCount);
    people.SetMoveSpeed(1.f);  // an escape walks at the balance's start speed whatever it had

    // Which tiles take it in, and what it stands on when it reports its stop.
    std::map<CollisionListener*, int> came;
    for (CollisionListener* tile : way)
        tile->OnPeopleCame.Add(this, [&came, tile] { ++came[tile]; });
    std::vector<CollisionListener*> stoppedOn;
    int escapes = 0;
    people.OnStopMove.Add(this, [&](BasePeopleView* p) { stoppedOn.push_back(p->GetCollisionListener()); });
    people.OnEscape.Add(this, [&](BasePeopleView*) { ++escapes; });

    std::vector<CollisionListener*> walked = {people.GetCollisionListener()};
    people.MoveBySequence(way, c.deleteCount, c.escape);
    const bool done = RunUntil([&] {
        if (CollisionListener* now = people.GetCollisionListener(); now != walked.back())
            walked.push_back(now);
        return c.escape ? escapes > 0 : people.State() == PeopleState::Idle;
    });
    ASSERT_TRUE(done);

    std::vector<CollisionListener*> expected;
    for (int index : c.walked)
        expected.push_back(index < 0 ? nullptr : way[static_cast<size_t>(index)]);
    EXPECT_EQ(walked, expected);
    EXPECT_EQ(people.State(), PeopleState::Idle);
    if (c.restsOn >= 0) {
        CollisionListener* rest = way[static_cast<size_t>(c.restsOn)];
        EXPECT_EQ(people.GetCollisionListener(), rest);
        EXPECT_EQ(rest->Peoples().size(), 1u);
        ExpectNear(people.GetTransform().Position(), rest->GetTransform().Position());
        EXPECT_EQ(escapes, 0);
    } else {
        // It rested on the far end for an instant, then walked off to the train spawn point.
        EXPECT_EQ(stoppedOn, std::vector<CollisionListener*>{way[0]});
        EXPECT_EQ(escapes, 1);
        EXPECT_FALSE(way[0]->HavePeople());
        const Vector3 spawn = TrainSpawn();
        EXPECT_NEAR(people.GetTransform().Position().x, spawn.x, 1e-4f);
        EXPECT_NEAR(people.GetTransform().Position().z, spawn.z, 1e-4f);
        EXPECT_FLOAT_EQ(people.Agent()->Speed(), START_SPEED);
    }
    // Tiles only walked across never take the passenger in.
    const int restIndex = c.restsOn >= 0 ? c.restsOn : 0;
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(came[way[static_cast<size_t>(i)]], i == restIndex ? 1 : 0) << "t" << i;
        if (i != c.restsOn) {
            EXPECT_FALSE(way[static_cast<size_t>(i)]->HavePeople()) << "t" << i;
        }
    }
    EXPECT_EQ(stoppedOn.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, PassengerWays,
    ::testing::Values(WayCase{"ThirdOfTheTrainStopsTwoShort", true, 2, false, {4, 3, 2}, 2},
                      WayCase{"LeaderWalksToTheFarEnd", true, 0, false, {4, 3, 2, 1, 0}, 0},
                      WayCase{"BesideTheBoardItStartsAtTheRear", false, 2, false, {-1, 4, 3, 2}, 2},
                      WayCase{"EscapingItWalksTheWholeWayAndLeaves", true, 2, true, {4, 3, 2, 1, 0, -1}, -1}),
    [](const ::testing::TestParamInfo<WayCase>& info) { return info.param.name; });

TEST_F(Passengers, MoveToAPointBesideTheBoardLeavesItsTileAndRestsOnNone) {
    CollisionListener* tile = Tile(1, 1);
    BasePeopleView& people = Standing(nullptr, At(1, 1));
    people.Make(PeopleAlignment::First);
    people.SetColor(Color::Blue());
    people.MoveTo(At(1, 1), tile, true);
    ASSERT_TRUE(RunUntil([&] { return people.State() == PeopleState::Idle; }));
    ASSERT_TRUE(tile->CanDrawLine());  // an end at rest claims its tile
    ASSERT_EQ(tile->GetColor(), Color::Blue());

    int tilesTaken = 0;
    for (int column = 0; column < COLUMNS; ++column)
        for (int row = 0; row < ROWS; ++row)
            Tile(column, row)->OnPeopleCame.Add(this, [&] { ++tilesTaken; });
    int stops = 0;
    people.OnStopMove.Add(this, [&](BasePeopleView*) { ++stops; });
    // Off the board and off its level too: the passenger still turns only about the vertical.
    const Vector3 beside = At(1, 1) + Vector3(-1.f, 0.5f, -2.f);
    people.MoveTo(beside, nullptr, false);

    EXPECT_EQ(people.GetCollisionListener(), nullptr);
    EXPECT_EQ(people.State(), PeopleState::Move);
    EXPECT_FALSE(tile->HavePeople());
    EXPECT_FALSE(tile->CanDrawLine());
    EXPECT_EQ(tile->GetColor(), Color::FromHex("#E0E0E0").value());
    ExpectNear(people.GetTransform().Forward(), Vector3(-1.f, 0.f, -2.f).Normalized());

    ASSERT_TRUE(RunUntil([&] { return people.State() == PeopleState::Idle; }));
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(tilesTaken, 0);
    EXPECT_EQ(people.GetCollisionListener(), nullptr);
    ExpectNear(people.GetTransform().Position(), beside);
}

TEST_F(Passengers, AreListedByOwnerInIndexOrder) {
    TrainView* a = trains->SpawnTrain();
    TrainView* b = trains->SpawnTrain();
    const auto spawn = [&](TrainView* owner, int id) {
        BasePeopleView* people = peoples->SpawnPeople();
        people->SetOwner(owner);
        people->SetId(id);
        return people;
    };
    BasePeopleView* a2 = spawn(a, 2);
    BasePeopleView* b5 = spawn(b, 5);
    BasePeopleView* a0 = spawn(a, 0);
    BasePeopleView* b5Later = spawn(b, 5);
    BasePeopleView* a1 = spawn(a, 1);
    BasePeopleView* b0 = spawn(b, 0);

    EXPECT_EQ(peoples->GetPeopleByOwner(a), (std::vector<BasePeopleView*>{a0, a1, a2}));
    // Equal indices keep their spawn order.
    EXPECT_EQ(peoples->GetPeopleByOwner(b), (std::vector<BasePeopleView*>{b0, b5, b5Later}));

    // A fresh list each time: what the caller does with it changes nothing.
    std::vector<BasePeopleView*> list = peoples->GetPeopleByOwner(a);
    list.clear();
    EXPECT_EQ(peoples->GetPeopleByOwner(a).size(), 3u);

    // A passenger returned and one spawned in its place: still in index order.
    peoples->RemovePeople(a1);
    BasePeopleView* a1Again = spawn(a, 1);
    EXPECT_EQ(peoples->GetPeopleByOwner(a), (std::vector<BasePeopleView*>{a0, a1Again, a2}));

    for (BasePeopleView* people : peoples->GetPeopleByOwner(a))
        peoples->RemovePeople(people);
    EXPECT_TRUE(peoples->GetPeopleByOwner(a).empty());
    EXPECT_EQ(peoples->GetPeopleByOwner(b).size(), 3u);
}

TEST_F(Passengers, ATickGoesOverThePassengersAsTheyStoodWhenItStarted) {
    // Three passengers at the end of an escape: each reports it at the next tick. The first one's
    // report brings out a fourth, also done escaping, and returns the second to the pool.
    std::vector<BasePeopleView*> escaped;
    const auto escaping = [&] {
        BasePeopleView* people = peoples->SpawnPeople();
        people->SetState(PeopleState::Escape);
        people->OnEscape.Add(this, [&escaped](BasePeopleView* p) { escaped.push_back(p); });
        return people;
    };
    BasePeopleView* first = escaping();
    BasePeopleView* second = escaping();
    BasePeopleView* third = escaping();
    BasePeopleView* fourth = nullptr;
    first->OnEscape.Add(this, [&](BasePeopleView*) {
        fourth = escaping();
        peoples->RemovePeople(second);
    });

    peoples->Tick(0.f);
    EXPECT_EQ(escaped, (std::vector<BasePeopleView*>{first, second, third}));
    escaped.clear();
    peoples->Tick(0.f);
    EXPECT_EQ(escaped, (std::vector<BasePeopleView*>{fourth}));
}

TEST_F(Passengers, AreListedIntoACallersBufferReplacingWhatItHeld) {
    TrainView* a = trains->SpawnTrain();
    TrainView* b = trains->SpawnTrain();
    BasePeopleView* stranger = peoples->SpawnPeople();
    stranger->SetOwner(b);
    std::vector<BasePeopleView*> list = {stranger, nullptr};
    peoples->GetPeopleByOwner(a, list);
    EXPECT_TRUE(list.empty());
    EXPECT_FALSE(peoples->HasPeopleOf(a));
    EXPECT_TRUE(peoples->HasPeopleOf(b));

    BasePeopleView* second = peoples->SpawnPeople();
    second->SetOwner(a);
    second->SetId(1);
    BasePeopleView* first = peoples->SpawnPeople();
    first->SetOwner(a);
    list = {stranger};
    peoples->GetPeopleByOwner(a, list);
    EXPECT_EQ(list, (std::vector<BasePeopleView*>{first, second}));
    EXPECT_TRUE(peoples->HasPeopleOf(a));

    // Those destroyed with their objects are nobody's.
    DestroyImmediate(first->GetGameObject());
    DestroyImmediate(second->GetGameObject());
    peoples->GetPeopleByOwner(a, list);
    EXPECT_TRUE(list.empty());
    EXPECT_FALSE(peoples->HasPeopleOf(a));
}

TEST_F(Passengers, ComeBackFromThePoolAsNobodysStandingPassenger) {
    TrainView* owner = trains->SpawnTrain();
    BasePeopleView* people = peoples->SpawnPeople();
    people->SetOwner(owner);
    people->SetId(3);
    people->Make(PeopleAlignment::Last);
    people->SetColor(Color::Green());
    people->MoveTo(At(2, 2), nullptr, false);
    ASSERT_EQ(people->State(), PeopleState::Move);

    peoples->RemovePeople(people);
    EXPECT_FALSE(people->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(peoples->Peoples().empty());

    BasePeopleView* again = peoples->SpawnPeople();
    ASSERT_EQ(again, people);  // the pool hands out the one it got back last
    EXPECT_TRUE(again->GetGameObject()->ActiveSelf());
    EXPECT_EQ(again->Owner(), nullptr);
    EXPECT_EQ(again->Alignment(), PeopleAlignment::None);
    EXPECT_EQ(again->ID(), 0);
    EXPECT_EQ(again->State(), PeopleState::Idle);
    // The colour stays until the next train paints it.
    EXPECT_EQ(again->GetColor(), Color::Green());
    EXPECT_EQ(peoples->Peoples().size(), 1u);
}

TEST_F(Passengers, AgentsSwitchOffAndOnForLivePassengersOnly) {
    BasePeopleView* first = peoples->SpawnPeople();
    BasePeopleView* second = peoples->SpawnPeople();
    BasePeopleView* returned = peoples->SpawnPeople();
    peoples->RemovePeople(returned);

    peoples->OffNavmesh();
    EXPECT_FALSE(first->Agent()->Enabled());
    EXPECT_FALSE(second->Agent()->Enabled());
    EXPECT_TRUE(returned->Agent()->Enabled());

    peoples->OnNavmesh();
    EXPECT_TRUE(first->Agent()->Enabled());
    EXPECT_TRUE(second->Agent()->Enabled());
}

TEST_F(Passengers, AWalkCutShortByTheSailingBoatGoesOnToTheCarriedTileWhenItStops) {
    BasePeopleView& people = Standing(Tile(0, 1));
    people.GetTransform().SetParent(&Boat()->GetTransform(), true);
    CollisionListener* target = Tile(3, 1);
    people.MoveTo(target->GetTransform().Position(), target, true);
    backend.RunFrames(2);
    ASSERT_EQ(people.State(), PeopleState::Move);

    // The boat sails off with the board and the passenger aboard; the agents are off meanwhile.
    peoples->OffNavmesh();
    Transform& boat = Boat()->GetTransform();
    for (int i = 0; i < 10; ++i) {
        boat.SetPosition(boat.Position() + Vector3(0.2f, 0.f, 0.f));
        backend.RunFrame();
    }
    EXPECT_EQ(people.State(), PeopleState::Move);  // held, not arrived
    EXPECT_TRUE(target->Peoples().empty());

    peoples->OnNavmesh();
    ASSERT_TRUE(RunUntil([&] { return people.State() == PeopleState::Idle; }));
    EXPECT_EQ(target->Peoples().size(), 1u);
    EXPECT_LT(Vector3::Distance(people.GetTransform().Position(), target->GetTransform().Position()), 0.02f);
}

}  // namespace
}  // namespace fl::test::flow
