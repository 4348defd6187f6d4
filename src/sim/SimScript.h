#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/math/Vector2.h"

namespace fl {

// A tile of the board by its grid coordinates.
struct SimTile {
    int column = 0;
    int row = 0;
    bool operator==(const SimTile&) const = default;
};

// One command of a runner script.
struct SimCommand {
    enum class Kind { Wait, Frames, Until, Key, Click, Press, Move, Release, Drag, Tap, Screen, Dump, Focus };
    Kind kind = Kind::Dump;
    int line = 0;                 // 1-based line of the script
    float seconds = 0.f;          // wait; until's timeout
    long frames = 0;              // frames
    std::string name;             // until: the event; key: the key; click: the window
    std::string field;            // click: the window's button field
    std::vector<std::pair<std::string, std::string>> match;  // until: FIELD=VALUE pairs
    std::vector<SimTile> tiles;   // press, move: one tile; drag: two or more, in drawing order
    Vector2 point;                // tap: screen pixels; screen: the new size
    bool focused = true;          // focus: the app in the foreground (on) or the background (off)
};

// One pointer action of a tile command and the frames that run after it.
struct SimPointerStep {
    enum class Action { Down, Move, Up };
    Action action = Action::Down;
    std::optional<SimTile> tile;  // none: where the pointer already is (a release)
    long frames = 1;
    bool operator==(const SimPointerStep&) const = default;
};

class SimScript {
public:
    static constexpr float DEFAULT_UNTIL_TIMEOUT = 30.f;
    // The most frames one command or a whole --seconds run may ask for (about 19 days of play at
    // 60 frames a second): anything beyond is a mistake, and a count that overflows cannot run.
    static constexpr long MAX_FRAMES = 100'000'000;
    // The game grows a path by at most one tile a frame; two frames per tile leave it a frame to
    // see the pointer settled over each one.
    static constexpr long DRAG_FRAMES_PER_TILE = 2;

    // None on the first malformed line, with `error` naming the source, the line and its text.
    static std::optional<std::vector<SimCommand>> Parse(std::string_view text, std::string_view sourceName,
                                                        std::string& error);

    // Frames that `seconds` of play take at frame delta `dt`, rounded to the nearest; none when
    // that is more than MAX_FRAMES (or not a number at all).
    static std::optional<long> FramesFor(double seconds, double dt);
    // False, with `error` naming the source, the line and the frame delta, when a wait or until
    // of the script asks for more frames than a run may take at `dt`.
    static bool CheckFrames(const std::vector<SimCommand>& commands, float dt, std::string_view sourceName,
                            std::string& error);

    // The pointer actions of press, move, release and drag (a drag is a press on its first tile,
    // a move to each further tile, then a release where the pointer ends); empty for any other
    // command.
    static std::vector<SimPointerStep> PointerSteps(const SimCommand& command);
};

}  // namespace fl
