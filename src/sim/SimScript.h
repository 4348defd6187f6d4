#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fl {

// One command of a runner script.
struct SimCommand {
    enum class Kind { Wait, Frames, Until, Key, Click, Dump };
    Kind kind = Kind::Dump;
    int line = 0;                 // 1-based line of the script
    float seconds = 0.f;          // wait; until's timeout
    long frames = 0;              // frames
    std::string name;             // until: the event; key: the key; click: the window
    std::string field;            // click: the window's button field
    std::vector<std::pair<std::string, std::string>> match;  // until: FIELD=VALUE pairs
};

class SimScript {
public:
    static constexpr float DEFAULT_UNTIL_TIMEOUT = 30.f;

    // None on the first malformed line, with `error` naming the source, the line and its text.
    static std::optional<std::vector<SimCommand>> Parse(std::string_view text, std::string_view sourceName,
                                                        std::string& error);
};

}  // namespace fl
