/*
 * Replays a list of drags through the puzzle rules and writes, for each one, the drag command and
 * the waits that must pass before the next. The replay supplies the step before and after each
 * drag, and the script writer picks its waits from that difference. The writer also remembers
 * between drags whether a train's stop report may still be outstanding, so drags have to be passed
 * to it in playing order. A refused drag, or a board left unsolved at the end, yields no script at
 * all.
 */
#include "solver/SolutionScript.h"

#include <sstream>

#include "platform/io/Format.h"

namespace fl {
namespace {

class ScriptWriter {
public:
    explicit ScriptWriter(const PuzzleLevel& level) : _level(level) {}

    void Line(const std::string& line) { _text << line << '\n'; }

    // What the game reports when step `step` starts, and what the script waits for before the
    // next drag.
    void EnterStep(int step) {
        if (step >= static_cast<int>(_level.Steps.size())) {
            Line("until window_opened window=EndLevelWindow");
            return;
        }
        const PuzzleStep& config = _level.Steps[static_cast<size_t>(step)];
        // Testing for step 0 first keeps the look at the previous step inside the list. Steps that
        // share a task with the one before get no boat wait.
        const bool newTask = step == 0 || _level.Steps[static_cast<size_t>(step - 1)].Task != config.Task;
        if (newTask) Line("until game_event name=BoatStopped");
        if (config.Type == TaskType::SetTrain) {
            Line(Format("until train_stopped train={0}   # train {0} is aboard", config.TrainId));
            // Waiting for this stop moves the script past earlier reports, so no older stop is
            // left to confuse a later wait.
            _staleStop.reset();
        } else if (newTask) {
            Line(Format("wait {0}   # the ladder goes down, the escape tile is marked", _level.TimeToShowLadder + 0.2f));
        } else {
            Line("wait 0.2");
        }
    }

    // The wait after a drag of train `trainId`.
    void AfterDrag(const PuzzleMove& move, int trainId, int stepBefore, int stepAfter, size_t people) {
        if (move.Escape) {
            // The step ends when the last passenger has walked off.
            Line("until game_event name=TaskCompleted");
            Line("wait 0.2");
            _staleStop.reset();
        } else if (stepAfter != stepBefore) {
            // The step's end and the train's stop come in either order. What comes next tells
            // that both are over, except before an escape in the same task.
            const bool escapeNext = stepBefore + 1 < static_cast<int>(_level.Steps.size()) &&
                                    stepAfter == stepBefore + 1 &&
                                    _level.Steps[static_cast<size_t>(stepAfter)].Type == TaskType::RemoveTrain &&
                                    _level.Steps[static_cast<size_t>(stepAfter)].Task ==
                                        _level.Steps[static_cast<size_t>(stepBefore)].Task;
            if (escapeNext) {
                Line("until game_event name=TaskCompleted");
                Line("wait 0.3");
                // The script goes on after the step's end without having seen this train's stop,
                // so a later wait for that stop could be met by the old report.
                _staleStop = trainId;
                _stepAlreadyWaited = true;
            }
        } else if (_staleStop == trainId) {
            // This train's stop from before may still be ahead in the trace: wait out the walk.
            const float seconds = static_cast<float>(move.Path.size() + people) * WALK_SECONDS_PER_TILE + 0.5f;
            // A path of 4 tiles with 3 passengers waits (4 + 3) * 0.5 + 0.5 = 4 seconds.
            Line(Format("wait {0}   # train {1} walks", seconds, trainId));
        } else {
            Line(Format("until train_stopped train={0}", trainId));
            Line("wait 0.3");
            _staleStop.reset();
        }
        // One drag can end several steps: going from step 1 to step 3 writes the waits of steps 2
        // and 3.
        for (int step = stepBefore + 1; step <= stepAfter; ++step) {
            if (_stepAlreadyWaited && step == stepAfter && step < static_cast<int>(_level.Steps.size()) &&
                _level.Steps[static_cast<size_t>(step)].Type == TaskType::RemoveTrain) {
                // The wait for the step's end was already written above, so entering the escape
                // step adds nothing.
                _stepAlreadyWaited = false;
                continue;
            }
            EnterStep(step);
        }
        _stepAlreadyWaited = false;
    }

    std::string Text() const { return _text.str(); }

private:
    // Generous: passengers walk a tile in well under this.
    static constexpr float WALK_SECONDS_PER_TILE = 0.5f;

    const PuzzleLevel& _level;
    std::ostringstream _text;
    std::optional<int> _staleStop;
    bool _stepAlreadyWaited = false;
};

}  // namespace

std::string SolutionScript::DragLine(const PuzzleLevel& level, const std::vector<int>& path) {
    std::string line = "drag";
    for (int tile : path) line += " " + level.TileName(tile);
    return line;
}

std::optional<std::string> SolutionScript::Write(const PuzzleRules& rules, const std::vector<PuzzleMove>& drags) {
    const PuzzleLevel& level = rules.Level();
    std::optional<PuzzleState> state = rules.Start();
    if (!state) return std::nullopt;
    ScriptWriter script(level);
    script.Line(Format("# Level {0}: a shortest solution ({1} drags), written by ferryline-solve. Played by CI:",
                       level.Id, drags.size()));
    script.Line(Format("#   ferryline-sim --level {0} --script FILE", level.Id));
    script.Line("# A drag waits for the train's previous move to end (train_stopped), an escape for the");
    script.Line("# step to end (TaskCompleted), a step after a sail for the boat and its ladder.");
    script.EnterStep(0);
    // The starting state may already be past step 0, and the steps passed on the way need their
    // waits too.
    for (int step = 1; step <= state->Step; ++step) script.EnterStep(step);
    for (const PuzzleMove& move : drags) {
        // The train index counts in the board before the drag, so it is looked up before the state
        // is replaced; this reference must not be used after that.
        const PuzzleTrain& train = state->Trains[static_cast<size_t>(move.Train)];
        const PuzzleStep& config = level.Steps[static_cast<size_t>(train.Step)];
        std::optional<PuzzleState> next = rules.Apply(*state, move);
        if (!next) return std::nullopt;
        std::string drag = SolutionScript::DragLine(level, move.Path);
        if (move.Escape) drag += Format("   # train {0} escapes", config.TrainId);
        script.Line(drag);
        script.AfterDrag(move, config.TrainId, state->Step, next->Step, static_cast<size_t>(config.PeopleCount));
        state = std::move(next);
    }
    if (!rules.Solved(*state)) return std::nullopt;
    return script.Text();
}

}  // namespace fl
