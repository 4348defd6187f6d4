#include <gtest/gtest.h>

#include <cstdio>

#include "platform/io/Log.h"
#include "platform/io/MemoryPreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "sim/SimOptions.h"
#include "sim/SimRunner.h"
#include "sim/SimScript.h"
#include "support/EngineFixture.h"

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

    const std::pair<std::vector<std::string>, std::string> bad[] = {
        {{"--dt", "0"}, "bad --dt value '0'"},
        {{"--screen", "1080"}, "bad --screen value '1080'"},
        {{"--seed", "-1"}, "bad --seed value '-1'"},
        {{"--set", "=x"}, "bad --set value '=x'"},
        {{"--seconds"}, "missing value for --seconds"},
        {{"--fast"}, "unknown option '--fast'"},
    };
    for (const auto& [args, message] : bad) {
        EXPECT_FALSE(SimOptions::Parse(args, error).has_value());
        EXPECT_EQ(error, message);
    }
}

TEST(SimScript, ParsesCommandsAndNamesTheMalformedLine) {
    std::string error;
    auto commands = SimScript::Parse(
        "# start\nwait 1.5\nframes 3\nuntil level_loaded id=1 5\nuntil window_opened window=GameWindow\n"
        "key F11\nclick EndLevelWindow _continueButton # next level\ndump\r\n",
        "play.txt", error);
    ASSERT_TRUE(commands.has_value()) << error;
    ASSERT_EQ(commands->size(), 7u);
    EXPECT_EQ((*commands)[0].kind, SimCommand::Kind::Wait);
    EXPECT_FLOAT_EQ((*commands)[0].seconds, 1.5f);
    EXPECT_EQ((*commands)[1].frames, 3);
    EXPECT_EQ((*commands)[2].name, "level_loaded");
    EXPECT_FLOAT_EQ((*commands)[2].seconds, 5.f);
    EXPECT_EQ((*commands)[2].match, (std::vector<std::pair<std::string, std::string>>{{"id", "1"}}));
    EXPECT_FLOAT_EQ((*commands)[3].seconds, SimScript::DEFAULT_UNTIL_TIMEOUT);
    EXPECT_EQ((*commands)[5].field, "_continueButton");
    EXPECT_EQ((*commands)[6].line, 8);

    const std::pair<const char*, const char*> bad[] = {
        {"wait\n", "s.txt:1: expected: wait SECONDS in 'wait'"},
        {"\nframes -2\n", "s.txt:2: expected: frames N in 'frames -2'"},
        {"key Q\n", "s.txt:1: unknown key 'Q' in 'key Q'"},
        {"until x 3 4\n", "s.txt:1: '3' is neither FIELD=VALUE nor a timeout in seconds in 'until x 3 4'"},
        {"jump\n", "s.txt:1: unknown command 'jump' in 'jump'"},
    };
    for (const auto& [text, message] : bad) {
        EXPECT_FALSE(SimScript::Parse(text, "s.txt", error).has_value());
        EXPECT_EQ(error, message);
    }
}

// A window-like component whose reference field holds a button.
class TestPanel final : public Component {
    FL_COMPONENT(TestPanel)

public:
    Ref<Button> _okButton;
    void Fields(FieldVisitor& v) override { v("_okButton", _okButton); }
};

class SimRunnerTest : public EngineFixture {
protected:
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

    std::vector<SimCommand> Script(const char* text) {
        std::string error;
        auto commands = SimScript::Parse(text, "test", error);
        EXPECT_TRUE(commands.has_value()) << error;
        return commands.value_or(std::vector<SimCommand>{});
    }

    MemoryPreferenceStore prefs;
    Trace trace{nullptr, [this] { return std::pair<long, double>{backend.FramesRun(), 0.0}; }};
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(SimRunnerTest, ClickGoesThroughTheRealInputPathAndUntilSeesItsTraceLine) {
    SimRunner runner(runtime, backend, trace, &prefs);
    EXPECT_EQ(runner.Run(Script("frames 2\nclick TestPanel _okButton\nuntil log text=clicked 1\ndump\n")),
              SimRunner::EXIT_DONE);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(backend.FramesRun(), 4);  // the click takes a press frame and a release frame
    const auto& state = trace.Lines().back();
    EXPECT_EQ(state["event"], "state");
    EXPECT_EQ(state["prefs"]["snapshot"], "{}");
    EXPECT_EQ(state["frame"], 4);
}

TEST_F(SimRunnerTest, UntilMatchesOnlyLinesSinceThePreviousUntilAndTimesOut) {
    SimRunner runner(runtime, backend, trace, &prefs);
    Log::Info("ready");
    EXPECT_EQ(runner.Run(Script("until log text=ready\n")), SimRunner::EXIT_DONE);
    EXPECT_EQ(backend.FramesRun(), 0);  // it had happened already
    // The same line does not count twice: the second wait runs out (0.5 s of 0.1 s frames).
    EXPECT_EQ(runner.Run(Script("until log text=ready 0.5\n")), SimRunner::EXIT_NOT_REACHED);
    EXPECT_EQ(backend.FramesRun(), 5);
}

TEST_F(SimRunnerTest, AHiddenButtonCannotBeClicked) {
    SimRunner runner(runtime, backend, trace, &prefs);
    button->GetGameObject()->SetActive(false);
    EXPECT_EQ(runner.Run(Script("click TestPanel _okButton\n")), SimRunner::EXIT_NOT_REACHED);
    EXPECT_EQ(runner.Run(Script("click NoSuchWindow _okButton\n")), SimRunner::EXIT_NOT_REACHED);
    EXPECT_EQ(clicks, 0);
}

TEST_F(SimRunnerTest, WaitRunsFramesWhateverTheTimeScaleAndKeysLastOneFrame) {
    SimRunner runner(runtime, backend, trace, &prefs);
    runtime.GetTime().SetTimeScale(0.f);
    std::vector<bool> sawKey;
    runtime.SetGameFrame([&] { sawKey.push_back(runtime.GetInput().KeyDown(KeyCode::P)); }, {});
    EXPECT_EQ(runner.Run(Script("wait 1\nkey P\nframes 1\n")), SimRunner::EXIT_DONE);
    ASSERT_EQ(sawKey.size(), 12u);
    EXPECT_TRUE(sawKey[10]);
    EXPECT_FALSE(sawKey[11]);
}

}  // namespace
}  // namespace fl::test
