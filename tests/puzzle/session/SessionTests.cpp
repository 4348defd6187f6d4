/*
 * Plays whole puzzle levels and checks the order in which boat, ladder, trains and board react to
 * each other. A level config is a list of tasks, and each task is a list of train steps. The boat
 * sails to a stop, the ladder comes out, a train comes aboard, and a drawn move that fills its
 * targets completes the step. The next step of a task follows at once, while the next task first
 * hides the ladder and sails on. Tests call Start, then Load, then run frames until a condition
 * holds. Further tests cover unplayable configs and leaving a level while the session waits.
 */
#include <gtest/gtest.h>

#include "puzzle/session/PuzzleLevel.h"

namespace fl::test::flow {
namespace {

// Adds waits and lookups on top of PuzzleLevel. The newest train is taken to be the last in the
// factory's list, so the helpers rely on trains being appended in the order they come aboard.
class Session : public PuzzleLevel {
protected:
    // Starts level 1 of `levels` and waits for the first train to stand on the start tile.
    TrainView* PlayUntilFirstTrain(json levels) {
        Start(std::move(levels));
        Load();
        // The size check comes first so that Settled is not asked about a null train. EXPECT is
        // used because gtest's ASSERT macros need a void function; callers therefore check the
        // returned pointer themselves.
        EXPECT_TRUE(RunUntil([&] { return trains->Trains().size() == 1 && Settled(LastTrain()); }));
        return LastTrain();
    }
    TrainView* LastTrain() const {
        // Calling back() on an empty list is not allowed, so an empty factory gives nullptr.
        return trains->Trains().empty() ? nullptr : trains->Trains().back().Get();
    }
    // Waits for the next step's train to come aboard and stand still.
    TrainView* NextTrain(size_t count) {
        // The count is the total of live trains, not the number of new ones: earlier trains stay
        // aboard, so the second step of a level waits for 2.
        EXPECT_TRUE(RunUntil([&] { return trains->Trains().size() == count && Settled(LastTrain()); }));
        return LastTrain();
    }
    AnimationPlayer* Ladder() const { return Boat()->GetGameObject()->GetComponent<AnimationPlayer>(); }
    // Looks inside the display element of one task, by zero-based task index. Child names carry
    // the kind of step and a number, such as "Set0" or "Remove0"; an unknown name gives nullptr.
    TrainTaskUI* Icon(size_t task, const char* name) const {
        Transform* icon = uiFactory->GetTargetUIElements().at(task)->GetTransform().Find(name);
        return icon ? icon->GetGameObject()->GetComponent<TrainTaskUI>() : nullptr;
    }
};

TEST_F(Session, SailsToTheFirstStopShowsTheLadderThenBringsTheFirstTrain) {
    // A fatal failure inside Start would only leave Start itself, so the wrapper is needed to end
    // the test as well.
    ASSERT_NO_FATAL_FAILURE(Start(json::array({LevelConfigDocument(1, {json::array({SetTrain(1, 1, 1)})})})));
    Load();
    BoatView* boat = Boat();
    EXPECT_EQ(boat->State(), BoatState::Move);
    EXPECT_TRUE(Opened("GameWindow"));
    // The display shows the level's task before anything happens.
    ASSERT_EQ(uiFactory->GetTargetUIElements().size(), 1u);
    // Configs are compared by address here and below: the icon must refer to the very step in the
    // balance data, not to an equal one.
    EXPECT_EQ(Icon(0, "Set0")->GetTrainConfig(), &BalanceStep(0, 0));

    ASSERT_TRUE(RunUntil([&] { return boat->State() == BoatState::Stop; }));
    ExpectNear(boat->GetTransform().Position(), Vector3(0.f, 0.f, 0.f));
    EXPECT_TRUE(Ladder()->IsPlaying("LadderShow"));
    EXPECT_EQ(Count(GameEvents::BoatStopped), 1);
    // The ladder has begun to show but the train must not come yet, so a few frames are run to
    // catch a train that skips the wait.
    RunFrames(3);
    EXPECT_TRUE(trains->Trains().empty()) << "the ladder takes its time";

    ASSERT_TRUE(RunUntil([&] { return !trains->Trains().empty(); }, 3));
    TrainView* train = LastTrain();
    EXPECT_EQ(train->GetTrainConfig(), &BalanceStep(0, 0));
    // Being a child of the boat is what carries the train along when the boat sails to its next
    // stop.
    EXPECT_EQ(train->GetTransform().Parent(), &boat->GetTransform());
    // Pattern 1 has the single target tile (2, 0). It is already marked for this step while the
    // train is still on its way to the start tile.
    EXPECT_EQ(Tile(2, 0)->AwaitTrain(), &BalanceStep(0, 0));
    EXPECT_EQ(session->TargetCollisions().size(), 1u);
    EXPECT_EQ(session->TargetCollisions().front().Get(), Tile(2, 0));
    ASSERT_TRUE(RunUntil([&] { return Settled(train); }));
    EXPECT_EQ(TilesOf(train), std::vector<CollisionListener*>{Tile(0, 0)});
    // A train at rest on the start tile completes nothing, because its target is (2, 0) and not
    // (0, 0).
    EXPECT_EQ(Count(GameEvents::TaskCompleted), 0);
}

TEST_F(Session, SailsOnAfterATaskAndOpensTheEndLevelWindowAfterTheLast) {
    // Two tasks of one train each, so finishing the first step also finishes its task and sends
    // the boat on.
    TrainView* first = PlayUntilFirstTrain(json::array({LevelConfigDocument(
        1, {json::array({SetTrain(1, 1, 1)}), json::array({SetTrain(2, 1, 2, "#3030D0")})})}));
    ASSERT_NE(first, nullptr);
    BoatView* boat = Boat();

    // Paths are written with the destination first and the pressed tile last: this one leads from
    // the start tile (0, 0) to the target (2, 0).
    ASSERT_TRUE(MoveAndSettle(first, Path({{2, 0}, {1, 0}, {0, 0}})));
    EXPECT_EQ(Count(GameEvents::TaskCompleted), 1);
    EXPECT_TRUE(Icon(0, "Set0")->Completed());
    EXPECT_EQ(Ladder()->CurrentClip(), "LadderHide");
    EXPECT_EQ(boat->State(), BoatState::Stop);
    RunFrames(1);
    // No path may start while the task ends and the boat travels.
    EXPECT_FALSE(Tile(2, 0)->CanDrawLine());

    ASSERT_TRUE(RunUntil([&] { return boat->State() == BoatState::Move; }, 6));
    EXPECT_FALSE(Tile(2, 0)->CanDrawLine());
    ASSERT_TRUE(RunUntil([&] { return boat->State() == BoatState::Stop; }));
    ExpectNear(boat->GetTransform().Position(), Vector3(0.f, 0.f, 5.f));
    // The train went with the boat and still stands on its target.
    ExpectNear(PeopleOf(first).front()->GetTransform().Position(), At(2, 0));
    EXPECT_TRUE(Ladder()->IsPlaying("LadderShow"));
    // The boat has arrived but the second train has to wait for the ladder again, so the first is
    // still the only one.
    EXPECT_EQ(trains->Trains().size(), 1u);

    TrainView* second = NextTrain(2);
    EXPECT_EQ(second->GetTrainConfig(), &BalanceStep(1, 0));
    EXPECT_TRUE(Tile(2, 0)->CanDrawLine());  // the new step lets the first train move again
    EXPECT_FALSE(Opened("EndLevelWindow"));

    ASSERT_TRUE(MoveAndSettle(second, Path({{0, 2}, {0, 1}, {0, 0}})));
    EXPECT_EQ(Count(GameEvents::TaskCompleted), 2);
    EXPECT_TRUE(Icon(1, "Set0")->Completed());
    EXPECT_TRUE(Opened("EndLevelWindow"));
    EXPECT_EQ(Ladder()->CurrentClip(), "LadderShow");  // no ladder interval at the end
}

TEST_F(Session, BringsTheNextTrainOfATaskAtOnce) {
    // One task with three steps, so all three trains come aboard at the same stop.
    TrainView* first = PlayUntilFirstTrain(json::array({LevelConfigDocument(
        1, {json::array({SetTrain(1, 1, 1), SetTrain(2, 1, 2, "#30D030"), SetTrain(3, 1, 3, "#3030D0")})})}));
    ASSERT_NE(first, nullptr);
    // One path per step, ending on the targets of patterns 1, 2 and 3: (2, 0), (0, 2) and (1, 1).
    // The third goes by way of (0, 1), so it crosses neither of the tiles where the earlier trains
    // stand.
    const std::vector<std::vector<std::pair<int, int>>> paths = {
        {{2, 0}, {1, 0}, {0, 0}}, {{0, 2}, {0, 1}, {0, 0}}, {{1, 1}, {0, 1}, {0, 0}}};
    TrainView* train = first;
    for (int step = 0; step < 3; ++step) {
        SCOPED_TRACE(step);
        std::vector<CollisionListener*> path;
        for (auto [column, row] : paths[static_cast<size_t>(step)])
            path.push_back(Tile(column, row));
        ASSERT_TRUE(MoveAndSettle(train, path));
        EXPECT_EQ(Count(GameEvents::TaskCompleted), step + 1);
        EXPECT_TRUE(Icon(0, step == 0 ? "Set0" : step == 1 ? "Set1" : "Set2")->Completed());
        // The last step has no successor, so the checks for a next train would fail here.
        if (step == 2)
            break;
        // In the frame the step was done: the boat stays, the ladder stays out.
        ASSERT_EQ(trains->Trains().size(), static_cast<size_t>(step + 2));
        train = LastTrain();
        EXPECT_EQ(train->GetTrainConfig(), &BalanceStep(0, step + 1));
        EXPECT_EQ(Boat()->State(), BoatState::Stop);
        EXPECT_EQ(Boat()->StopPointId(), 0);
        EXPECT_EQ(Ladder()->CurrentClip(), "LadderShow");
        ASSERT_TRUE(RunUntil([&] { return Settled(train); }));
    }
    EXPECT_TRUE(Opened("EndLevelWindow"));
}

TEST_F(Session, WaitsForEarlierTrainsToBeBackOnTheirTargets) {
    TrainView* first = PlayUntilFirstTrain(json::array(
        {LevelConfigDocument(1, {json::array({SetTrain(1, 1, 1), SetTrain(2, 1, 2, "#3030D0")})})}));
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(MoveAndSettle(first, Path({{2, 0}, {1, 0}, {0, 0}})));
    ASSERT_EQ(Count(GameEvents::TaskCompleted), 1);
    TrainView* second = NextTrain(2);

    // The first train leaves its target; the second takes all of its own.
    ASSERT_TRUE(MoveAndSettle(first, Path({{3, 0}, {2, 0}})));
    ASSERT_TRUE(MoveAndSettle(second, Path({{0, 2}, {0, 1}, {0, 0}})));
    EXPECT_TRUE(Tile(0, 2)->TargetComplete());
    RunFrames(10);  // the board is looked at again after each move, and is still not complete
    EXPECT_EQ(Count(GameEvents::TaskCompleted), 1);
    EXPECT_FALSE(Opened("EndLevelWindow"));

    // Back on its target: the board is examined 0.2 s after that move has ended.
    ASSERT_TRUE(MoveAndSettle(first, Path({{2, 0}, {3, 0}})));
    EXPECT_EQ(Count(GameEvents::TaskCompleted), 1);
    // One more frame is still inside the delay, which shows that the step is not completed
    // straight after the move.
    RunFrames(1);
    EXPECT_EQ(Count(GameEvents::TaskCompleted), 1);
    ASSERT_TRUE(RunUntil([&] { return Count(GameEvents::TaskCompleted) == 2; }, 2));
    EXPECT_TRUE(Opened("EndLevelWindow"));

    // Once per step: later moves complete nothing more.
    ASSERT_TRUE(MoveAndSettle(second, Path({{1, 2}, {0, 2}})));
    RunFrames(5);
    EXPECT_EQ(Count(GameEvents::TaskCompleted), 2);
}

TEST_F(Session, RemovesOnlyTheNamedTrainThroughTheEscapePoint) {
    // Two set steps followed by a removal. Train 1 has two passengers and pattern 4, whose targets
    // are (3, 0) and (4, 0).
    TrainView* named = PlayUntilFirstTrain(json::array({LevelConfigDocument(
        1, {json::array({SetTrain(1, 2, 4), SetTrain(2, 1, 2, "#3030D0"), RemoveTrain(1)})})}));
    ASSERT_NE(named, nullptr);
    // The head goes to (4, 0) and the tail stops behind it on (3, 0), so both targets are filled.
    ASSERT_TRUE(MoveAndSettle(named, Path({{4, 0}, {3, 0}, {2, 0}, {1, 0}, {0, 0}})));
    TrainView* other = NextTrain(2);
    ASSERT_TRUE(MoveAndSettle(other, Path({{0, 2}, {0, 1}, {0, 0}})));
    ASSERT_EQ(Count(GameEvents::TaskCompleted), 2);

    // The named train's targets are released and the start tile awaits it as the escape point.
    CollisionListener* escape = Tile(0, 0);
    EXPECT_EQ(Tile(3, 0)->AwaitTrain(), nullptr);
    EXPECT_EQ(Tile(4, 0)->AwaitTrain(), nullptr);
    EXPECT_TRUE(escape->EscapePoint());
    EXPECT_EQ(escape->AwaitTrain(), &BalanceStep(0, 2));

    // Another train drawn onto it just parks there.
    ASSERT_TRUE(MoveAndSettle(other, Path({{0, 0}, {0, 1}, {0, 2}})));
    RunFrames(20);
    EXPECT_EQ(TilesOf(other), std::vector<CollisionListener*>{escape});
    EXPECT_EQ(Count(GameEvents::TaskCompleted), 2);
    // Clears the start tile for the named train. The other train now stands on (0, 1), away from
    // (0, 2) where its own step ended, and the removal below completes all the same.
    ASSERT_TRUE(MoveAndSettle(other, Path({{0, 1}, {0, 0}})));

    // The named train leaves from its tail; the step is done with its last passenger.
    bool liveAfterFirst = false;
    // The path starts at the tail, so the last passenger in the row leaves first. At that moment
    // both trains must still be live and the count still 2, since the head has yet to leave.
    PeopleOf(named).back()->OnEscape.Add(this, [&](BasePeopleView*) {
        liveAfterFirst = trains->Trains().size() == 2 && Count(GameEvents::TaskCompleted) == 2;
    });
    ASSERT_TRUE(named->MovePeople(Path({{0, 0}, {1, 0}, {2, 0}, {3, 0}}), PeopleAlignment::Last));
    ASSERT_TRUE(RunUntil([&] { return trains->Trains().size() == 1; }));
    EXPECT_TRUE(liveAfterFirst);
    EXPECT_EQ(trains->Trains().front().Get(), other);
    EXPECT_EQ(Count(GameEvents::TaskCompleted), 3);
    // Icons are numbered per kind of step: the removal is the third step of the task but its icon
    // is "Remove0".
    EXPECT_TRUE(Icon(0, "Remove0")->Completed());
    EXPECT_FALSE(escape->EscapePoint());
    EXPECT_EQ(escape->AwaitTrain(), nullptr);
    EXPECT_TRUE(Opened("EndLevelWindow"));
}

// A level whose content the session cannot play: what it logs, and that nothing starts.
struct ContentCase {
    const char* name;
    json levels;
    LevelLayout layout;
    // The expected entries of any level other than Info, in the order they are logged.
    std::vector<std::string> errors;
};

class SessionContent : public Session, public ::testing::WithParamInterface<ContentCase> {};

TEST_P(SessionContent, LogsOneLineAndStartsNothing) {
    const ContentCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Start(c.levels, TrainMoveType::TogetherNavmesh, c.layout));
    Load();
    std::vector<std::string> logged;
    for (const LogEntry& entry : log.Entries()) {
        if (entry.level != LogLevel::Info)
            logged.push_back(entry.text);
    }
    EXPECT_EQ(logged, c.errors);

    RunFrames(30);
    EXPECT_TRUE(trains->Trains().empty());
    // The NoBoat case has no boat to ask. In the others the boat must not have set off, so its
    // state is still None.
    if (BoatView* boat = Boat()) {
        EXPECT_EQ(boat->State(), BoatState::None);
    }
    EXPECT_TRUE(tutorialEvents.empty());
    EXPECT_FALSE(Opened("EndLevelWindow"));
}

json OneTask(json step = SetTrain(1, 1, 1)) {
    // The nesting is level, then task, then step: the inner array is one task that holds the given
    // step.
    return json::array({LevelConfigDocument(1, {json::array({step})})});
}
json TwoTasks() {
    return json::array(
        {LevelConfigDocument(1, {json::array({SetTrain(1, 1, 1)}), json::array({SetTrain(2, 1, 2)})})});
}
// Takes a pointer to one of the layout's bool members, so a single helper can leave out the board,
// the start tile or the boat while the rest keeps its defaults.
LevelLayout Without(bool LevelLayout::*piece) {
    LevelLayout layout;
    layout.*piece = false;
    return layout;
}
LevelLayout OneStop() {
    LevelLayout layout;
    // One stop is too few for the two tasks of TwoTasks, because each task needs a stop of its
    // own.
    layout.stops.resize(1);
    return layout;
}

// Task numbers in the messages count from 0, so the empty second task is reported as task 1, while
// level numbers are the config's own ids. The case name becomes part of the test name, so it has
// to be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Problems, SessionContent,
    ::testing::Values(
        ContentCase{"NoLevelConfig", json::array(), {}, {"Can`t find level config index of 1"}},
        ContentCase{"NoTasks",
                    json::array({LevelConfigDocument(1, {})}),
                    {},
                    {"Level 1 cannot be played: its config has no tasks"}},
        ContentCase{"TaskWithoutTrains",
                    json::array({LevelConfigDocument(1, {json::array({SetTrain(1, 1, 1)}), json::array()})}),
                    {},
                    {"Level 1 cannot be played: task 1 has no trains"}},
        ContentCase{"NoBoard",
                    OneTask(),
                    Without(&LevelLayout::grid),
                    {"Level 1 cannot be played: the level has no board (GridView)"}},
        // The board reports its own missing start tile as it starts.
        ContentCase{"NoStartTile",
                    OneTask(),
                    Without(&LevelLayout::startTile),
                    {"Can`t find Start GridItem", "Level 1 cannot be played: the board has no start tile"}},
        ContentCase{"NoBoat",
                    OneTask(),
                    Without(&LevelLayout::boat),
                    {"Level 1 cannot be played: the level has no boat (BoatView)"}},
        ContentCase{"FewerStopsThanTasks",
                    TwoTasks(),
                    OneStop(),
                    {"Level 1 cannot be played: the boat has 1 stop points for 2 tasks"}},
        ContentCase{"UnknownPattern",
                    OneTask(SetTrain(1, 1, 7)),
                    {},
                    {"Level 1 cannot be played: task 0: the board has no pattern 7 for train 1"}}),
    [](const ::testing::TestParamInfo<ContentCase>& info) { return info.param.name; });

// Both levels hold one task of one train.
json TwoLevels() {
    // Level 1 has two steps in its task, which lets a test leave it with one step done and one
    // open. Level 2 uses train 5 and pattern 3, so its config and target (1, 1) cannot be mistaken
    // for those of level 1.
    return json::array({LevelConfigDocument(1, {json::array({SetTrain(1, 1, 1), SetTrain(2, 1, 2)})}),
                        LevelConfigDocument(2, {json::array({SetTrain(5, 1, 3, "#30D030")})})});
}

TEST_F(Session, LeftDuringTheLadderDoesNotBringATrainOntoTheNextLevel) {
    ASSERT_NO_FATAL_FAILURE(Start(TwoLevels()));
    Load(1);
    // The boat at its stop marks the start of the ladder wait, the moment at which the level is to
    // be left.
    ASSERT_TRUE(RunUntil([&] { return Boat()->State() == BoatState::Stop; }));

    Load(2);  // while the ladder wait of level 1 runs
    ASSERT_EQ(levels->CurrentLevel()->Id(), 2);
    ASSERT_TRUE(RunUntil([&] { return Boat() && Boat()->State() == BoatState::Stop; }));
    EXPECT_TRUE(trains->Trains().empty());
    ASSERT_TRUE(RunUntil([&] { return !trains->Trains().empty(); }, 8));
    // Extra frames after the first arrival give a leftover wait from level 1 the chance to bring a
    // second train.
    RunFrames(10);
    ASSERT_EQ(trains->Trains().size(), 1u);
    EXPECT_EQ(LastTrain()->GetTrainConfig(),
              &balances.DefaultBalance().Levels[1].TaskConfig[0].TrainConfigs[0]);
}

TEST_F(Session, LeftWhileWaitingForTheBoardDoesNotActOnTheNextLevel) {
    TrainView* first = PlayUntilFirstTrain(TwoLevels());
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(MoveAndSettle(first, Path({{2, 0}, {1, 0}, {0, 0}})));
    TrainView* second = NextTrain(2);
    ASSERT_TRUE(MoveAndSettle(first, Path({{3, 0}, {2, 0}})));
    ASSERT_TRUE(MoveAndSettle(second, Path({{0, 2}, {0, 1}, {0, 0}})));
    RunFrames(5);  // the first train is off its target: the session waits for the next move
    // The session listens to EndMove while it waits for the board, so a subscriber here proves
    // that the wait is under way before the level is changed.
    ASSERT_FALSE(trains->EndMove.Empty());
    ASSERT_EQ(Count(GameEvents::TaskCompleted), 1);

    Load(2);
    // Loading the next level must drop that subscription; otherwise a move on level 2 would wake
    // the wait of level 1.
    EXPECT_TRUE(trains->EndMove.Empty());
    EXPECT_TRUE(trains->Trains().empty());
    ASSERT_TRUE(RunUntil([&] { return trains->Trains().size() == 1 && Settled(LastTrain()); }));
    EXPECT_EQ(Count(GameEvents::TaskCompleted), 1);
    EXPECT_FALSE(Opened("EndLevelWindow"));
    // Level 2 plays on its own.
    ASSERT_TRUE(MoveAndSettle(LastTrain(), Path({{1, 1}, {0, 1}, {0, 0}})));
    // The event count runs on across levels: one step from level 1 and one from level 2.
    EXPECT_EQ(Count(GameEvents::TaskCompleted), 2);
    EXPECT_TRUE(Opened("EndLevelWindow"));
}

}  // namespace
}  // namespace fl::test::flow
