#pragma once

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "balance/GameBalanceConfigs.h"
#include "camera/GameCamera.h"
#include "content/ContentFolder.h"
#include "content/ProjectSettings.h"
#include "core/LevelSystem.h"
#include "core/LevelView.h"
#include "game/GameBootstrap.h"
#include "platform/device/RecordingUrlOpener.h"
#include "platform/io/Format.h"
#include "platform/io/Json.h"
#include "platform/io/MemoryPreferenceStore.h"
#include "platform/render/Camera.h"
#include "points/BuyPointView.h"
#include "points/PointsFactory.h"
#include "save/SaveSystem.h"
#include "save/Snapshot.h"
#include "sim/GameTrace.h"
#include "support/JsonLinesFile.h"
#include "sim/ReturningPlayerSave.h"
#include "sim/SimRunner.h"
#include "sim/SimScript.h"
#include "support/EngineFixture.h"

namespace fl::test {

// A new player plays the whole game the way the runner does: the shipped content, the solution
// scripts through the real camera, ray casts and input, and the end-of-level window's Continue.
class ShippedGame : public EngineFixture {
protected:
    ShippedGame() : _traceFile(std::tmpfile()) {
        runtime.GetScreen().SetSize(1080.f, 1920.f);
        trace = std::make_unique<Trace>(_traceFile, [this] {
            return std::pair<long, double>{frames.FramesRun(), runtime.GetTime().UnscaledTimeSinceStart()};
        });
    }
    ~ShippedGame() override {
        runner.reset();
        game.reset();
        if (_traceFile) std::fclose(_traceFile);
    }

    // A new player, or with `level` a returning player on that level (as the runner's --level).
    void StartGame(int level = 0) {
        settings = ProjectSettings::LoadFromContent();
        ASSERT_NE(settings, nullptr);
        game = std::make_unique<GameBootstrap>(runtime, store, &urls);
        ASSERT_TRUE(game->LoadContent());
        ASSERT_TRUE(game->Start(*settings, [this, level](Container& container) {
            gameTrace = std::make_unique<GameTrace>(*trace, container);
            if (beforeStart) beforeStart(container);
            std::string error;
            if (level > 0) {
                EXPECT_TRUE(ReturningPlayerSave::Write(store, level, container, error)) << error;
            }
        }));
        SimRunner::Hooks hooks;
        hooks.fillState = [this](nlohmann::json& state) { gameTrace->FillState(state); };
        hooks.tileCenter = [this](int column, int row) { return gameTrace->Board().TileCenter(column, row); };
        runner = std::make_unique<SimRunner>(runtime, frames, *trace, &store, hooks);
        runner->KeepTraceForLaterScripts();
    }

    int Play(const std::string& text, const std::string& source) {
        std::string error;
        const auto commands = SimScript::Parse(text, source, error);
        EXPECT_TRUE(commands.has_value()) << error;
        return commands ? runner->Run(*commands) : -1;
    }

    // Plays content/levels/solutions/N.txt; the runner's exit code.
    int PlaySolution(int level) {
        const auto solution = ContentFolder::PathOf("levels/solutions/" + std::to_string(level) + ".txt");
        const auto text = ReadTextFile(solution);
        EXPECT_TRUE(text.has_value()) << solution;
        return text ? Play(*text, solution.string()) : -1;
    }

    Container& container() { return game->GetContainer(); }

    // The level's buy point, if it has one.
    BuyPointView* BuyPoint() {
        return container().Resolve<PointsFactory>().GetPointViewTypeOf<BuyPointView>(PointType::BuyPoint);
    }
    // Taps the point's body on screen through the game camera, as a player does.
    void TapOn(const BuyPointView& point) {
        const Camera* camera = container().Resolve<GameCamera>().RenderCam();
        ASSERT_NE(camera, nullptr);
        const Vector3 screen = camera->WorldToScreenPoint(point.GetTransform().Position() + Vector3(0.f, 0.8f, 0.f));
        ASSERT_EQ(Play(Format("tap {0} {1}\n", static_cast<int>(screen.x), static_cast<int>(screen.y)), "tap"),
                  SimRunner::EXIT_DONE);
    }

    // The trace as written so far.
    std::vector<nlohmann::json> TraceLines() { return ReadJsonLines(_traceFile); }

    int CurrentLevelId() {
        const LevelView* level = game->GetContainer().Resolve<LevelSystem>().CurrentLevel();
        return level ? level->Id() : 0;
    }

    std::optional<Snapshot> Stored() {
        std::string error;
        const auto text = store.GetString(std::string(SaveSystem::KEY));
        return text ? Snapshot::FromJson(*text, error) : std::nullopt;
    }

    float SavedLevel() {
        const auto snapshot = Stored();
        if (!snapshot) return 0.f;
        for (const auto& param : snapshot->GameData.Params) {
            if (param.Type == GameParamType::Level) return param.Value;
        }
        return 0.f;
    }

    // Runs before start-up, after the container is installed: where a test changes the content.
    std::function<void(Container&)> beforeStart;
    // The runner's own frame rate, so the scripts play as they do in CI.
    HeadlessBackend frames{runtime, 1.f / 60.f, 1};
    MemoryPreferenceStore store;
    RecordingUrlOpener urls;
    std::unique_ptr<ProjectSettings> settings;
    std::unique_ptr<GameBootstrap> game;
    std::unique_ptr<Trace> trace;
    std::unique_ptr<GameTrace> gameTrace;
    std::unique_ptr<SimRunner> runner;

private:
    std::FILE* _traceFile;
};

}  // namespace fl::test
