#pragma once

#include <nlohmann/json.hpp>

#include "sim/BoardProbe.h"
#include "sim/Trace.h"

namespace fl {

class Container;
class TutorialWindow;

// Hooks the assembled game's events to the runner's trace: game events, loading progress, game
// state, level phases, windows, the tutorial's effects and saves; and fills the game's part of a
// "state" line.
class GameTrace {
public:
    GameTrace(Trace& trace, Container& container);
    void FillState(nlohmann::json& state) const;
    const BoardProbe& Board() const { return _board; }

private:
    // Steps, the tip, the screen pointer and the target arrows.
    void HookTutorial();
    TutorialWindow* TipWindow() const;

    Trace& _trace;
    Container& _container;
    BoardProbe _board;
};

}  // namespace fl
