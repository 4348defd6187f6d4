/*
 * Follows a simulator run from text to frames: command-line options and script lines are parsed,
 * and the resulting commands are run against the fixture's runtime and backend. The runner feeds
 * input to the backend and runs frames; the game's frame callback notes what it sees, and log
 * lines go to the trace, which "until" commands search. Parsers return an empty optional and fill
 * in an error string, while the runner answers with an exit code. The frame counts expected here
 * rest on the fixture's frames of 0.1 s, and the pointer positions on its 1080x1920 screen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "platform/io/Log.h"
#include "platform/io/MemoryPreferenceStore.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "sim/SimOptions.h"
#include "sim/SimRunner.h"
#include "sim/SimScript.h"
#include "support/EngineFixture.h"
#include "support/JsonLinesFile.h"

namespace fl::test {
namespace {

TEST(SimOptions, ParsesTheContractAndNamesTheBadArgument) {
    std::string error;
    auto options = SimOptions::Parse({"--dt", "0.05", "--seed", "7", "--screen", "1920x1080", "--set", "DevBuild=true",
                                      "--set", "Host=https://a/b=c", "--seconds", "2", "--script", "-"},
                                     error);
    ASSERT_TRUE(options.has_value()) << error;
    EXPECT_FLOAT_EQ(options->dt, 0.05f);
    EXPECT_EQ(options->seed, 7u);
    EXPECT_EQ(options->screenWidth, 1920);
    EXPECT_EQ(options->screenHeight, 1080);
    EXPECT_EQ(options->script, "-");
    ASSERT_EQ(options->settings.size(), 2u);
    EXPECT_EQ(options->settings[1], (std::pair<std::string, std::string>{"Host", "https://a/b=c"}));

    // Each row pairs arguments with the exact message. The frame limit depends on two options
    // together: 100000 s at 0.0001 s a frame is 1000000000 frames, ten times too many. As
    // --seconds comes before --dt in that row, the limit can be judged only once all arguments are
    // read.
    const std::pair<std::vector<std::string>, std::string> bad[] = {
        {{"--dt", "0"}, "bad --dt value '0'"},
        {{"--screen", "1080"}, "bad --screen value '1080'"},
        {{"--seed", "-1"}, "bad --seed value '-1'"},
        {{"--set", "=x"}, "bad --set value '=x'"},
        {{"--seconds"}, "missing value for --seconds"},
        {{"--fast"}, "unknown option '--fast'"},
        {{"--level", "0"}, "bad --level value '0'"},
        {{"--level", "-2"}, "bad --level value '-2'"},
        {{"--level", "2.5"}, "bad --level value '2.5'"},
        {{"--level", "three"}, "bad --level value 'three'"},
        {{"--level"}, "missing value for --level"},
        // Values that cannot be run: too many frames, or a delta that stops or blows up time.
        {{"--seconds", "1e30"}, "bad --seconds value '1e30': more than 100000000 frames"},
        {{"--seconds", "100000", "--dt", "0.0001"}, "bad --seconds value '100000': more than 100000000 frames"},
        {{"--dt", "1e-30"}, "bad --dt value '1e-30'"},
        {{"--dt", "1e30"}, "bad --dt value '1e30'"},
        {{"--dt", "nan"}, "bad --dt value 'nan'"},
    };
    // The error string is shared by the rows, so each failed parse has to replace the text left by
    // the one before.
    for (const auto& [args, message] : bad) {
        EXPECT_FALSE(SimOptions::Parse(args, error).has_value());
        EXPECT_EQ(error, message);
    }
    // Still the result of the first parse, which had no --level: an option not given stays empty
    // and gets no default number.
    EXPECT_FALSE(options->level.has_value());
    options = SimOptions::Parse({"--level", "12"}, error);
    ASSERT_TRUE(options.has_value()) << error;
    EXPECT_EQ(options->level, 12);
}

TEST(SimScript, ParsesCommandsAndNamesTheMalformedLine) {
    std::string error;
    // Eight lines but seven commands, since the first holds only a comment. The trailing comment
    // after click and the "\r\n" after dump must both be dropped and not end up in a word.
    auto commands = SimScript::Parse(
        "# start\nwait 1.5\nframes 3\nuntil level_loaded id=1 5\nuntil window_opened window=GameWindow\n"
        "key F11\nclick EndLevelWindow _continueButton # next level\ndump\r\n",
        "play.txt", error);
    ASSERT_TRUE(commands.has_value()) << error;
    ASSERT_EQ(commands->size(), 7u);
    EXPECT_EQ((*commands)[0].kind, SimCommand::Kind::Wait);
    EXPECT_FLOAT_EQ((*commands)[0].seconds, 1.5f);
    EXPECT_EQ((*commands)[1].frames, 3);
    // An until is an event name, then FIELD=VALUE pairs, then an optional timeout: here "id=1"
    // becomes the match and 5 the seconds. The next until gives no number and gets the default
    // timeout.
    EXPECT_EQ((*commands)[2].name, "level_loaded");
    EXPECT_FLOAT_EQ((*commands)[2].seconds, 5.f);
    EXPECT_EQ((*commands)[2].match, (std::vector<std::pair<std::string, std::string>>{{"id", "1"}}));
    EXPECT_FLOAT_EQ((*commands)[3].seconds, SimScript::DEFAULT_UNTIL_TIMEOUT);
    EXPECT_EQ((*commands)[5].field, "_continueButton");
    // Lines are counted from 1 and comment lines count too, so the number is the one an editor
    // shows.
    EXPECT_EQ((*commands)[6].line, 8);

    const std::pair<const char*, const char*> bad[] = {
        {"wait\n", "s.txt:1: expected: wait SECONDS in 'wait'"},
        {"\nframes -2\n", "s.txt:2: expected: frames N (0 to 100000000) in 'frames -2'"},
        {"key Q\n", "s.txt:1: unknown key 'Q' in 'key Q'"},
        {"until x 3 4\n", "s.txt:1: '3' is neither FIELD=VALUE nor a timeout in seconds in 'until x 3 4'"},
        {"jump\n", "s.txt:1: unknown command 'jump' in 'jump'"},
    };
    for (const auto& [text, message] : bad) {
        EXPECT_FALSE(SimScript::Parse(text, "s.txt", error).has_value());
        EXPECT_EQ(error, message);
    }
}

TEST(SimScript, WaitsThatCannotBeRunAreRefusedByLine) {
    std::string error;
    // The limit itself is allowed: 100000000 frames parse and one more does not.
    EXPECT_FALSE(SimScript::Parse("frames 100000001\n", "s.txt", error).has_value());
    EXPECT_EQ(error, "s.txt:1: expected: frames N (0 to 100000000) in 'frames 100000001'");
    EXPECT_TRUE(SimScript::Parse("frames 100000000\n", "s.txt", error).has_value());

    const auto commands = SimScript::Parse("wait 1\nuntil boat_stopped 1e30\n", "s.txt", error);
    ASSERT_TRUE(commands.has_value()) << error;
    EXPECT_FALSE(SimScript::CheckFrames(*commands, 1.f / 60.f, "s.txt", error));
    EXPECT_EQ(error, "s.txt:2: 1e+30 s is more than 100000000 frames of 0.0166667 s");
    // The first command alone passes, 1 s being 60 frames, so the refusal above came from the
    // second.
    EXPECT_TRUE(SimScript::CheckFrames({commands->front()}, 1.f / 60.f, "s.txt", error));

    // 1 s in frames of 0.1 s is 10. The other two quotients, 6e31 and 1e30, are far beyond what a
    // 64-bit integer holds, so the answer is empty and not a converted number.
    EXPECT_EQ(SimScript::FramesFor(1.0, 0.1), 10);
    EXPECT_EQ(SimScript::FramesFor(1e30, 1.0 / 60), std::nullopt);
    EXPECT_EQ(SimScript::FramesFor(1.0, 1e-30), std::nullopt);
}

TEST(SimScript, ParsesPointerCommandsAndNamesTheMalformedLine) {
    using Kind = SimCommand::Kind;
    // Board commands fill tiles and pixel commands fill point. The field a command does not use is
    // compared as well, so it has to stay empty or zero.
    struct Good {
        const char* line;
        Kind kind;
        std::vector<SimTile> tiles;
        Vector2 point;
    };
    // Parsing checks form only: "move -1 0" is accepted although it lies off the board, because
    // the board is known only when the script runs. Pixels may be fractions, as in 540.5. None of
    // these lines ends in a line break, so the last line of a script needs none.
    const Good good[] = {
        {"press 3 2", Kind::Press, {{3, 2}}, {}},
        {"move -1 0  # off the board's left edge", Kind::Move, {{-1, 0}}, {}},
        {"release", Kind::Release, {}, {}},
        {"drag 0,0 1,0 1,-1", Kind::Drag, {{0, 0}, {1, 0}, {1, -1}}, {}},
        {"tap 540.5 0", Kind::Tap, {}, {540.5f, 0.f}},
        {"screen 960 540", Kind::Screen, {}, {960.f, 540.f}},
    };
    std::string error;
    for (const auto& [line, kind, tiles, point] : good) {
        auto commands = SimScript::Parse(line, "s.txt", error);
        ASSERT_TRUE(commands.has_value()) << line << ": " << error;
        ASSERT_EQ(commands->size(), 1u) << line;
        EXPECT_EQ((*commands)[0].kind, kind) << line;
        EXPECT_EQ((*commands)[0].tiles, tiles) << line;
        EXPECT_EQ((*commands)[0].point.x, point.x) << line;
        EXPECT_EQ((*commands)[0].point.y, point.y) << line;
    }

    // Tiles take whole numbers, and a missing or extra word is an error. A tap needs finite
    // coordinates of 0 or more; "nan" and "inf" have rows of their own because common number
    // parsers accept them. A screen needs whole numbers of 1 or more.
    const std::pair<const char*, const char*> bad[] = {
        {"press 3", "s.txt:1: expected: press COLUMN ROW in 'press 3'"},
        {"press 3 2 1", "s.txt:1: expected: press COLUMN ROW in 'press 3 2 1'"},
        {"move 1.5 2", "s.txt:1: expected: move COLUMN ROW in 'move 1.5 2'"},
        {"move x 2", "s.txt:1: expected: move COLUMN ROW in 'move x 2'"},
        {"release now", "s.txt:1: expected: release in 'release now'"},
        {"drag 1,1", "s.txt:1: expected: drag C,R C,R ... (two tiles or more) in 'drag 1,1'"},
        {"drag 1,1 2", "s.txt:1: '2' is not a tile COLUMN,ROW in 'drag 1,1 2'"},
        {"drag 1,1 2,", "s.txt:1: '2,' is not a tile COLUMN,ROW in 'drag 1,1 2,'"},
        {"drag 1,1 ,2", "s.txt:1: ',2' is not a tile COLUMN,ROW in 'drag 1,1 ,2'"},
        {"drag 1,1 1,2,3", "s.txt:1: '1,2,3' is not a tile COLUMN,ROW in 'drag 1,1 1,2,3'"},
        {"drag 1,1 1;2", "s.txt:1: '1;2' is not a tile COLUMN,ROW in 'drag 1,1 1;2'"},
        {"tap 10", "s.txt:1: expected: tap X Y (screen pixels) in 'tap 10'"},
        {"tap -1 10", "s.txt:1: expected: tap X Y (screen pixels) in 'tap -1 10'"},
        {"tap 10 nan", "s.txt:1: expected: tap X Y (screen pixels) in 'tap 10 nan'"},
        {"tap 10 inf", "s.txt:1: expected: tap X Y (screen pixels) in 'tap 10 inf'"},
        {"screen 960", "s.txt:1: expected: screen WIDTH HEIGHT (pixels, 1 or more) in 'screen 960'"},
        {"screen 0 540", "s.txt:1: expected: screen WIDTH HEIGHT (pixels, 1 or more) in 'screen 0 540'"},
        {"screen 960.5 540", "s.txt:1: expected: screen WIDTH HEIGHT (pixels, 1 or more) in 'screen 960.5 540'"},
    };
    for (const auto& [text, message] : bad) {
        EXPECT_FALSE(SimScript::Parse(text, "s.txt", error).has_value()) << text;
        EXPECT_EQ(error, message);
    }
}

TEST(SimScript, ADragIsAPressAMoveForEachFurtherTileAndARelease) {
    using Action = SimPointerStep::Action;
    std::string error;
    auto commands = SimScript::Parse("drag 0,0 1,0 1,1\npress 2 2\nmove 2 3\nrelease\nwait 1\n", "s.txt", error);
    ASSERT_TRUE(commands.has_value()) << error;
    ASSERT_EQ(commands->size(), 5u);
    // The last number of a step is how many frames it lasts. This drag takes 2 + 2 + 2 + 1 = 7
    // frames, while a press, move or release of its own takes one. The release carries no tile,
    // since it happens wherever the pointer is.
    EXPECT_EQ(SimScript::PointerSteps((*commands)[0]),
              (std::vector<SimPointerStep>{{Action::Down, SimTile{0, 0}, 2},
                                           {Action::Move, SimTile{1, 0}, 2},
                                           {Action::Move, SimTile{1, 1}, 2},
                                           {Action::Up, std::nullopt, 1}}));
    EXPECT_EQ(SimScript::PointerSteps((*commands)[1]), (std::vector<SimPointerStep>{{Action::Down, SimTile{2, 2}, 1}}));
    EXPECT_EQ(SimScript::PointerSteps((*commands)[2]), (std::vector<SimPointerStep>{{Action::Move, SimTile{2, 3}, 1}}));
    EXPECT_EQ(SimScript::PointerSteps((*commands)[3]), (std::vector<SimPointerStep>{{Action::Up, std::nullopt, 1}}));
    // Commands that do not touch the pointer give no steps.
    EXPECT_TRUE(SimScript::PointerSteps((*commands)[4]).empty());
}

// A window-like component whose reference field holds a button.
class TestPanel final : public Component {
    FL_COMPONENT(TestPanel)

public:
    Ref<Button> _okButton;
    // The string is the name by which a script's click refers to the button, as in "click
    // TestPanel _okButton".
    void Fields(FieldVisitor& v) override { v("_okButton", _okButton); }
};

class SimRunnerTest : public EngineFixture {
protected:
    // Builds Canvas, Panel and Ok as parent and child, with the panel component one level above
    // the button it refers to. The click handler counts and also logs, so that a script can wait
    // for the click with "until log text=clicked".
    SimRunnerTest() {
        GameObject& canvas = scene().CreateObject("Canvas");
        canvas.AddComponent<RectTransform>();
        canvas.AddComponent<Canvas>();
        GameObject& panel = canvas.CreateChild("Panel");
        panel.AddComponent<RectTransform>();
        GameObject& ok = panel.CreateChild("Ok");
        auto& rect = ok.AddComponent<RectTransform>();
        rect.SetSizeDelta({200, 100});
        rect.SetAnchoredPosition({100, -300});
        ok.AddComponent<Image>();
        button = &ok.AddComponent<Button>();
        button->OnClick.Add({this, [this] {
                                 ++clicks;
                                 Log::Info("clicked");
                             }});
        panel.AddComponent<TestPanel>()._okButton = button;
        prefs.SetString("snapshot", "{}");
    }

    // A fatal assertion cannot be used in a function that returns a value, so a bad script is
    // reported here and then runs as an empty one.
    std::vector<SimCommand> Script(const char* text) {
        std::string error;
        auto commands = SimScript::Parse(text, "test", error);
        EXPECT_TRUE(commands.has_value()) << error;
        return commands.value_or(std::vector<SimCommand>{});
    }

    MemoryPreferenceStore prefs;
    // Has no file to write to, but still holds lines for until to search. Its clock reads the
    // backend's frame count at each call and leaves the time at 0.
    Trace trace{nullptr, [this] { return std::pair<long, double>{backend.FramesRun(), 0.0}; }};
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(SimRunnerTest, ClickGoesThroughTheRealInputPathAndUntilSeesItsTraceLine) {
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    // Hides the fixture's trace of the same name, because this test needs one with a file to read
    // back.
    Trace trace(file, [this] { return std::pair<long, double>{backend.FramesRun(), 0.0}; });
    SimRunner runner(runtime, backend, trace, &prefs);
    EXPECT_EQ(runner.Run(Script("frames 2\nclick TestPanel _okButton\nuntil log text=clicked 1\ndump\n")),
              SimRunner::EXIT_DONE);
    EXPECT_EQ(clicks, 1);
    // Two frames from "frames 2" and two from the click. The log line came during the click, so
    // until finds it without running a frame, and dump runs none either, which is why the state
    // line also says 4.
    EXPECT_EQ(backend.FramesRun(), 4);  // the click takes a press frame and a release frame
    const auto lines = ReadJsonLines(file);
    std::fclose(file);
    ASSERT_FALSE(lines.empty());
    const auto& state = lines.back();
    EXPECT_EQ(state["event"], "state");
    EXPECT_EQ(state["prefs"]["snapshot"], "{}");
    EXPECT_EQ(state["frame"], 4);
}

TEST_F(SimRunnerTest, UntilMatchesOnlyLinesSinceThePreviousUntilAndTimesOut) {
    SimRunner runner(runtime, backend, trace, &prefs);
    // Logged after the runner is built and before Run, and it still counts for the first until.
    Log::Info("ready");
    EXPECT_EQ(runner.Run(Script("until log text=ready\n")), SimRunner::EXIT_DONE);
    EXPECT_EQ(backend.FramesRun(), 0);  // it had happened already
    // The same line does not count twice: the second wait runs out (0.5 s of 0.1 s frames).
    EXPECT_EQ(runner.Run(Script("until log text=ready 0.5\n")), SimRunner::EXIT_NOT_REACHED);
    EXPECT_EQ(backend.FramesRun(), 5);
}

TEST_F(SimRunnerTest, AnUntilWaitingManyFramesFindsTheFirstMatchAndTheNextUntilWhatFollowsIt) {
    SimRunner runner(runtime, backend, trace, &prefs);
    runtime.SetGameFrame(
        [this] {
            // FramesRun grows after the callback, so the first frame reads 0 here. A match in
            // frame 6 therefore means that seven frames have run.
            const long frame = backend.FramesRun();
            Log::Info("tick");
            if (frame == 3) Log::Info("go");
            if (frame == 3 || frame == 6) Log::Info("step");
        },
        {});
    // go and the first step share frame 3; the tick after them is frame 4's.
    EXPECT_EQ(runner.Run(Script("until log text=go 1\nuntil log text=step 1\nuntil log text=tick 1\n"
                                "until log text=step 1\n")),
              SimRunner::EXIT_DONE);
    EXPECT_EQ(backend.FramesRun(), 7);  // the last step comes in frame 6
    // Searches from the first line for an exact text and gives -1 when no kept line has it.
    const auto text = [this](const char* wanted) { return trace.Find("log", {{"text", wanted}}, 0); };
    EXPECT_EQ(text("go"), -1);  // matched lines are let go
    EXPECT_EQ(runner.Run(Script("until log text=go 0.3\n")), SimRunner::EXIT_NOT_REACHED);
}

TEST_F(SimRunnerTest, TheTraceKeepsOnlyWhatALaterUntilMayLookFor) {
    SimRunner runner(runtime, backend, trace, &prefs);
    runtime.SetGameFrame([] { Log::Info("tick"); }, {});
    // A long run with nothing to wait for keeps nothing.
    EXPECT_EQ(runner.RunSeconds(100.f), SimRunner::EXIT_DONE);
    // 100 s in frames of 0.1 s is 1000 frames with one tick each. Count covers all lines that went
    // by, KeptCount only those still in memory, so a long run does not grow without limit.
    EXPECT_EQ(trace.Count(), 1000u);
    EXPECT_EQ(trace.KeptCount(), 0u);
    // Lines of other events go by; a matched line and those before it are let go.
    EXPECT_EQ(runner.Run(Script("wait 50\nuntil log text=tick\nwait 50\ndump\n")), SimRunner::EXIT_DONE);
    EXPECT_EQ(trace.KeptCount(), 0u);
    EXPECT_EQ(runner.Run(Script("wait 1\nuntil log text=never 0.1\n")), SimRunner::EXIT_NOT_REACHED);
    // Ten ticks from "wait 1" and one from the 0.1 s until, which read them all without a match.
    EXPECT_EQ(trace.KeptCount(), 11u);  // the lines the unmatched until still had to see
}

TEST_F(SimRunnerTest, ATraceThatCannotBeWrittenEndsTheRunWithExitOne) {
    // A Linux device that opens normally but fails each write as if the disk were full. Because
    // stdio buffers, the error shows only when the text is flushed.
    std::FILE* full = std::fopen("/dev/full", "w");
    ASSERT_NE(full, nullptr);
    Trace failing(full, {});
    SimRunner runner(runtime, backend, failing, &prefs);
    runtime.SetGameFrame([] { Log::Info("tick"); }, {});
    // One frame logs one line, and its failed write ends the run before "frames 100" begins. A
    // trace that has failed stays failed, so RunSeconds below gives the same code.
    EXPECT_EQ(runner.Run(Script("frames 1\nframes 100\n")), SimRunner::EXIT_BAD_INPUT);
    EXPECT_EQ(backend.FramesRun(), 1);
    EXPECT_TRUE(failing.Failed());
    EXPECT_EQ(runner.RunSeconds(1.f), SimRunner::EXIT_BAD_INPUT);
    std::fclose(full);
}

TEST_F(SimRunnerTest, AHiddenButtonCannotBeClicked) {
    SimRunner runner(runtime, backend, trace, &prefs);
    button->GetGameObject()->SetActive(false);
    // Both scripts are well formed, so a button that is inactive and a component that does not
    // exist end as not reached and not as bad input.
    EXPECT_EQ(runner.Run(Script("click TestPanel _okButton\n")), SimRunner::EXIT_NOT_REACHED);
    EXPECT_EQ(runner.Run(Script("click NoSuchWindow _okButton\n")), SimRunner::EXIT_NOT_REACHED);
    EXPECT_EQ(clicks, 0);
}

TEST_F(SimRunnerTest, ScreenResizesBeforeItsFrameAndAWindowHookTakesTheSizeInstead) {
    std::vector<Vector2> seen;
    runtime.SetGameFrame([&] { seen.push_back(runtime.GetScreen().Size()); }, {});
    SimRunner headless(runtime, backend, trace, &prefs);
    // The one frame this command runs already sees 960 by 540, so the resize comes before the
    // frame and not after it.
    EXPECT_EQ(headless.Run(Script("screen 960 540\n")), SimRunner::EXIT_DONE);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], Vector2(960.f, 540.f));

    SimRunner::Hooks hooks;
    std::vector<Vector2> asked;
    // This hook only notes the size and resizes nothing, so a change of the screen below could
    // only come from the runner itself.
    hooks.resize = [&](Vector2 size) { asked.push_back(size); };
    SimRunner windowed(runtime, backend, trace, &prefs, hooks);
    EXPECT_EQ(windowed.Run(Script("screen 540 960\n")), SimRunner::EXIT_DONE);
    EXPECT_EQ(asked, std::vector<Vector2>{Vector2(540.f, 960.f)});
    EXPECT_EQ(runtime.GetScreen().Size(), Vector2(960.f, 540.f));  // the window reports its own size
}

TEST_F(SimRunnerTest, WaitRunsFramesWhateverTheTimeScaleAndKeysLastOneFrame) {
    SimRunner runner(runtime, backend, trace, &prefs);
    // With time stopped, a wait measured in scaled time would never end; it has to count frames by
    // their real length.
    runtime.GetTime().SetTimeScale(0.f);
    std::vector<bool> sawKey;
    runtime.SetGameFrame([&] { sawKey.push_back(runtime.GetInput().KeyDown(KeyCode::P)); }, {});
    EXPECT_EQ(runner.Run(Script("wait 1\nkey P\nframes 1\n")), SimRunner::EXIT_DONE);
    // Ten frames for "wait 1", one for the key and one for "frames 1". The key is down in frame 10
    // alone.
    ASSERT_EQ(sawKey.size(), 12u);
    EXPECT_TRUE(sawKey[10]);
    EXPECT_FALSE(sawKey[11]);
}

// A 4x4 board on the ground plane, tile (c, r) centred at world (c, 0, r), under a real camera
// 10 units above tile 0,0 looking straight down; the game's frame records what Input reports.
class PointerTest : public EngineFixture {
protected:
    // What Input reported in one frame; the callback adds one entry per frame, so an index into
    // seen is also a frame count from the start of the recording.
    struct Seen {
        long frame;
        bool down, up, held;
        Vector2 position;
    };

    PointerTest() {
        GameObject& object = scene().CreateObject("Camera");
        object.GetTransform().SetPosition({0, 10, 0});
        object.GetTransform().SetEulerAngles({90, 0, 0});
        camera = &object.AddComponent<Camera>();
        // Gives a tile's centre in the world, or nothing when it is off the board. Tile 3,3 comes
        // from a member, so that a test can put it where the camera cannot see it.
        hooks.tileCenter = [this](int column, int row) -> std::optional<Vector3> {
            if (column < 0 || column > 3 || row < 0 || row > 3) return std::nullopt;
            if (column == 3 && row == 3) return tileThreeThree;
            return Vector3{static_cast<float>(column), 0.f, static_cast<float>(row)};
        };
        runtime.SetGameFrame(
            [this] {
                const Input& input = runtime.GetInput();
                seen.push_back({backend.FramesRun(), input.PointerDown(), input.PointerUp(), input.PointerHeld(),
                                input.PointerPosition()});
            },
            {});
    }

    int Run(const char* text) {
        std::string error;
        auto commands = SimScript::Parse(text, "test", error);
        EXPECT_TRUE(commands.has_value()) << error;
        // A new runner for each call takes the hooks as they are at that moment, so a test can
        // change them before calling Run.
        SimRunner runner(runtime, backend, trace, nullptr, hooks);
        return runner.Run(commands.value_or(std::vector<SimCommand>{}));
    }

    // Where the camera's ray through `screen` meets the ground: an independent check of the
    // projection the runner did.
    Vector3 Ground(Vector2 screen) const {
        const Ray ray = camera->ScreenPointToRay(screen);
        // Solves origin.y + t * direction.y = 0 for t. From a height of 10 and looking straight
        // down, t is -10 / -1 = 10. The ray must not run level with the ground, or this divides by
        // zero.
        return ray.GetPoint(-ray.origin.y / ray.direction.y);
    }

    Camera* camera = nullptr;
    Vector3 tileThreeThree{3, 0, 3};
    SimRunner::Hooks hooks;
    Trace trace{nullptr, {}};
    std::vector<Seen> seen;
};

// Turns a screen point back into a ground position and compares x with the column and z with the
// row, so it can be used only where Ground is in reach.
#define EXPECT_ON_TILE(screen, column, row)                       \
    do {                                                          \
        const Vector3 ground = Ground(screen);                    \
        EXPECT_NEAR(ground.x, static_cast<float>(column), 1e-3f); \
        EXPECT_NEAR(ground.z, static_cast<float>(row), 1e-3f);    \
    } while (false)

TEST_F(PointerTest, TapAndTileCommandsReachInputInTheirFramesAtTheTilesScreenPoints) {
    ASSERT_EQ(Run("tap 100 200\npress 0 0\nmove 1 0\nrelease\ndrag 0,0 0,1 1,1\n"), SimRunner::EXIT_DONE);
    ASSERT_EQ(seen.size(), 12u);  // tap 2, press 1, move 1, release 1, drag 2 + 2 + 2 + 1
    for (size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i].frame, static_cast<long>(i));
    // A pointer going down counts as held in that same frame, and in the frame it goes up it is no
    // longer held.
    const auto expect = [&](size_t frame, bool down, bool up, bool held) {
        EXPECT_EQ(seen[frame].down, down) << "frame " << frame;
        EXPECT_EQ(seen[frame].up, up) << "frame " << frame;
        EXPECT_EQ(seen[frame].held, held) << "frame " << frame;
    };
    // tap: down, then up, at the pixels given
    expect(0, true, false, true);
    expect(1, false, true, false);
    EXPECT_EQ(seen[0].position.x, 100.f);
    EXPECT_EQ(seen[1].position.y, 200.f);
    // press 0 0: the camera stands over tile 0,0, so it shows at the middle of the screen
    expect(2, true, false, true);
    // Half of 1080 by 1920.
    EXPECT_NEAR(seen[2].position.x, 540.f, 1e-2f);
    EXPECT_NEAR(seen[2].position.y, 960.f, 1e-2f);
    // move 1 0, then release where the pointer is
    expect(3, false, false, true);
    EXPECT_ON_TILE(seen[3].position, 1, 0);
    EXPECT_GT(seen[3].position.x, 540.f);  // +x is to the right on the screen
    expect(4, false, true, false);
    // A release names no tile, so the position must be exactly the one the move left.
    EXPECT_EQ(seen[4].position, seen[3].position);
    // drag: each tile held for two frames, then the release on the last one
    expect(5, true, false, true);
    expect(6, false, false, true);
    EXPECT_ON_TILE(seen[5].position, 0, 0);
    EXPECT_EQ(seen[6].position, seen[5].position);
    expect(7, false, false, true);
    expect(8, false, false, true);
    EXPECT_ON_TILE(seen[7].position, 0, 1);
    EXPECT_GT(seen[7].position.y, 960.f);  // +z is up the screen
    expect(9, false, false, true);
    // The last tile has frames 9 and 10, and the release in frame 11 is still over it.
    EXPECT_ON_TILE(seen[10].position, 1, 1);
    expect(11, false, true, false);
    EXPECT_ON_TILE(seen[11].position, 1, 1);
}

TEST_F(PointerTest, ATileThatCannotBeReachedFailsBeforeAnyInputGoesIn) {
    struct Case {
        const char* script;
        Vector3 tileThreeThree;
        bool cameraActive;
        const char* message;
    };
    // Tile 3,3 is raised to 20, above the camera at 10, to get behind it, and moved to x = 30 to
    // leave the view. The drag fails on its third tile although the first two are fine, so all its
    // tiles are checked before the press. The tap at x = 1080 is just outside, as the last pixel
    // column is 1079.
    const Case cases[] = {
        {"frames 1\ndrag 0,0 1,0 4,0\n", {3, 0, 3}, true, "ferryline-sim: line 2: the level has no tile 4,0\n"},
        {"press 3 3\n", {3, 20, 3}, true, "ferryline-sim: line 1: tile 3,3 is not in front of the camera\n"},
        {"move 3 3\n", {30, 0, 3}, true, "is off the screen, at ("},
        {"press 0 0\n", {3, 0, 3}, false, "ferryline-sim: line 1: no active camera to find tile 0,0 on the screen\n"},
        {"tap 1080 5\n", {3, 0, 3}, true, "ferryline-sim: line 1: tap (1080.0, 5.0) is off the 1080x1920 screen\n"},
    };
    for (const auto& [script, tile, cameraActive, message] : cases) {
        // The cases share one fixture, so the recording, the tile and the camera's state are set
        // anew each time; otherwise the camera switched off in one case would stay off in the
        // next.
        seen.clear();
        tileThreeThree = tile;
        camera->GetGameObject()->SetActive(cameraActive);
        const long before = backend.FramesRun();
        testing::internal::CaptureStderr();
        EXPECT_EQ(Run(script), SimRunner::EXIT_NOT_REACHED) << script;
        const std::string stderrText = testing::internal::GetCapturedStderr();
        EXPECT_NE(stderrText.find(message), std::string::npos) << stderrText;
        // One line break means one message: a failure is reported once and the run stops there.
        EXPECT_EQ(std::count(stderrText.begin(), stderrText.end(), '\n'), 1) << stderrText;
        // Only the script's own "frames 1" ran: the pointer never went down.
        EXPECT_LE(backend.FramesRun() - before, 1) << script;
        for (const Seen& frame : seen) EXPECT_FALSE(frame.held || frame.down) << script;
    }
}

TEST_F(PointerTest, WithoutABoardHookEveryTileIsMissingAndTheCameraIsTheFirstActiveOne) {
    // An empty hook is allowed and must not be called; the message is the same as for a tile off
    // the board.
    hooks.tileCenter = {};
    testing::internal::CaptureStderr();
    EXPECT_EQ(Run("press 0 0\n"), SimRunner::EXIT_NOT_REACHED);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "ferryline-sim: line 1: the level has no tile 0,0\n");

    // An earlier camera that is inactive, or disabled, is not the one the game renders with.
    Scene other;
    GameObject& hidden = other.CreateObject("Hidden");
    hidden.AddComponent<Camera>();
    hidden.SetActive(false);
    GameObject& holder = other.CreateObject("Holder");
    // Here the object is active and only the camera component is disabled, which has to rule it
    // out just as an inactive object does.
    holder.CreateChild("Off").AddComponent<Camera>().SetEnabled(false);
    Camera& live = holder.CreateChild("Live").AddComponent<Camera>();
    // The camera found is a child of Holder, so the search goes below the scene's top objects.
    // Once it is switched off too, no camera is left and the result is null.
    EXPECT_EQ(SimRunner::RenderCamera(other), &live);
    live.GetGameObject()->SetActive(false);
    EXPECT_EQ(SimRunner::RenderCamera(other), nullptr);
}

}  // namespace
}  // namespace fl::test
