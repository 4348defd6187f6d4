/*
 * Turns script text into commands, and works out how many frames and which pointer actions they
 * stand for. Parse cuts the text into lines, drops what follows a '#', splits the rest into words
 * and hands them to ParseCommand, which fills the command in or returns the reason it cannot.
 * Parsing needs no frame delta, so a wait or until that is too long passes it and is refused by
 * CheckFrames, a separate pass over the parsed list. No state is kept between calls.
 */
#include "sim/SimScript.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "platform/input/KeyCode.h"

namespace fl {
namespace {

// Splits at runs of whitespace, tabs included. There is no quoting, so an argument cannot contain
// a space.
std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    std::istringstream in{std::string(line)};
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// The whole word must be the number: "5s" stops at the 's' and is refused. from_chars also reads
// "inf" and "nan", hence the isfinite test.
bool ParseSeconds(const std::string& text, float& out) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc{} && end == text.data() + text.size() && std::isfinite(out) && out >= 0.f;
}

// A minus sign is accepted, so callers that need a positive number check the range themselves. A
// number too large for int comes back as an error, not as a wrapped value.
bool ParseInteger(std::string_view text, int& out) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && error == std::errc{} && end == text.data() + text.size();
}

// "C,R" as one word, the form a drag lists its tiles in.
bool ParseTilePair(std::string_view text, SimTile& tile) {
    // Splits at the first comma: "3,4" is column 3, row 4, while "3,4,5" fails because "4,5" is
    // not one integer.
    const auto comma = text.find(',');
    return comma != std::string_view::npos && ParseInteger(text.substr(0, comma), tile.column) &&
           ParseInteger(text.substr(comma + 1), tile.row);
}

// Why the words do not make a command, or empty when they do.
std::string ParseCommand(const std::vector<std::string>& words, SimCommand& command) {
    // Needs at least one word; Parse skips lines that have none.
    const std::string& verb = words[0];
    const size_t count = words.size();
    if (verb == "wait") {
        command.kind = SimCommand::Kind::Wait;
        if (count != 2 || !ParseSeconds(words[1], command.seconds)) return "expected: wait SECONDS";
    } else if (verb == "frames") {
        command.kind = SimCommand::Kind::Frames;
        if (count != 2) return "expected: frames N";
        // A count too large for long sets `error`, so it gets the same message as one above
        // MAX_FRAMES.
        auto [end, error] = std::from_chars(words[1].data(), words[1].data() + words[1].size(), command.frames);
        if (error != std::errc{} || end != words[1].data() + words[1].size() || command.frames < 0 ||
            command.frames > SimScript::MAX_FRAMES)
            return "expected: frames N (0 to " + std::to_string(SimScript::MAX_FRAMES) + ")";
    } else if (verb == "until") {
        command.kind = SimCommand::Kind::Until;
        // Set before the loop, so that a timeout given as the last word replaces it.
        command.seconds = SimScript::DEFAULT_UNTIL_TIMEOUT;
        if (count < 2) return "expected: until EVENT [FIELD=VALUE ...] [SECONDS]";
        command.name = words[1];
        for (size_t i = 2; i < count; ++i) {
            // The first '=' separates the two, so "a=b=c" is field "a" with value "b=c", and "a="
            // asks for an empty value. A word that starts with '=' has no field name and is not a
            // pair.
            const auto equals = words[i].find('=');
            if (equals != std::string::npos && equals > 0) {
                // A bare number counts as the timeout only in last place: "until E 5 a=1" is
                // refused at "5".
                command.match.emplace_back(words[i].substr(0, equals), words[i].substr(equals + 1));
            } else if (i + 1 == count && ParseSeconds(words[i], command.seconds)) {
                // the optional timeout comes last
            } else {
                return "'" + words[i] + "' is neither FIELD=VALUE nor a timeout in seconds";
            }
        }
    } else if (verb == "key") {
        command.kind = SimCommand::Kind::Key;
        if (count != 2) return "expected: key NAME";
        // The lookup only rejects unknown names here; the command carries the name, not the key
        // code.
        if (!KeyCodeFromName(words[1])) return "unknown key '" + words[1] + "'";
        command.name = words[1];
    } else if (verb == "click") {
        command.kind = SimCommand::Kind::Click;
        if (count != 3) return "expected: click WINDOW FIELD";
        command.name = words[1];
        command.field = words[2];
    } else if (verb == "press" || verb == "move") {
        command.kind = verb == "press" ? SimCommand::Kind::Press : SimCommand::Kind::Move;
        SimTile tile;
        if (count != 3 || !ParseInteger(words[1], tile.column) || !ParseInteger(words[2], tile.row))
            return "expected: " + verb + " COLUMN ROW";
        command.tiles.push_back(tile);
    } else if (verb == "release") {
        command.kind = SimCommand::Kind::Release;
        if (count != 1) return "expected: release";
    } else if (verb == "drag") {
        command.kind = SimCommand::Kind::Drag;
        // `count` includes the verb, so two tiles make three words.
        if (count < 3) return "expected: drag C,R C,R ... (two tiles or more)";
        for (size_t i = 1; i < count; ++i) {
            SimTile tile;
            if (!ParseTilePair(words[i], tile)) return "'" + words[i] + "' is not a tile COLUMN,ROW";
            command.tiles.push_back(tile);
        }
    } else if (verb == "tap") {
        command.kind = SimCommand::Kind::Tap;
        // Screen pixels are never negative; where the screen ends is known only when the run starts.
        if (count != 3 || !ParseSeconds(words[1], command.point.x) || !ParseSeconds(words[2], command.point.y))
            return "expected: tap X Y (screen pixels)";
    } else if (verb == "screen") {
        command.kind = SimCommand::Kind::Screen;
        int width = 0, height = 0;
        if (count != 3 || !ParseInteger(words[1], width) || !ParseInteger(words[2], height) || width < 1 ||
            height < 1)
            return "expected: screen WIDTH HEIGHT (pixels, 1 or more)";
        command.point = {static_cast<float>(width), static_cast<float>(height)};
    } else if (verb == "focus") {
        command.kind = SimCommand::Kind::Focus;
        if (count != 2 || (words[1] != "on" && words[1] != "off")) return "expected: focus on|off";
        command.focused = words[1] == "on";
    } else if (verb == "dump") {
        command.kind = SimCommand::Kind::Dump;
        if (count != 1) return "expected: dump";
    } else {
        return "unknown command '" + verb + "'";
    }
    return {};
}

}  // namespace

// Rounding means a short time can come to no frames at all: at a delta of 0.02, 0.05 s is 2.5 and
// gives 3 frames, but 0.005 s is 0.25 and gives 0. A zero delta divides to infinity or NaN, and
// both are refused.
std::optional<long> SimScript::FramesFor(double seconds, double dt) {
    const double frames = std::round(seconds / dt);
    // Written so that NaN is refused too.
    if (!(frames >= 0.0 && frames <= static_cast<double>(MAX_FRAMES))) return std::nullopt;
    return static_cast<long>(frames);
}

bool SimScript::CheckFrames(const std::vector<SimCommand>& commands, float dt, std::string_view sourceName,
                            std::string& error) {
    for (const SimCommand& command : commands) {
        // Only these two kinds are measured in seconds; the count of a frames command was already
        // limited while parsing.
        if (command.kind != SimCommand::Kind::Wait && command.kind != SimCommand::Kind::Until) continue;
        if (FramesFor(command.seconds, dt)) continue;
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%g", static_cast<double>(command.seconds));
        char delta[32];
        std::snprintf(delta, sizeof delta, "%g", static_cast<double>(dt));
        error = std::string(sourceName) + ":" + std::to_string(command.line) + ": " + seconds +
                " s is more than " + std::to_string(MAX_FRAMES) + " frames of " + delta + " s";
        return false;
    }
    return true;
}

std::vector<SimPointerStep> SimScript::PointerSteps(const SimCommand& command) {
    using Action = SimPointerStep::Action;
    switch (command.kind) {
        case SimCommand::Kind::Press:
        case SimCommand::Kind::Move:
            // Parse gives these commands exactly one tile; a command built by hand without one
            // yields no steps.
            if (command.tiles.empty()) return {};
            return {{command.kind == SimCommand::Kind::Press ? Action::Down : Action::Move, command.tiles[0], 1}};
        case SimCommand::Kind::Release:
            return {{Action::Up, std::nullopt, 1}};
        case SimCommand::Kind::Drag: {
            std::vector<SimPointerStep> steps;
            // Three tiles give Down, Move, Move and then Up: 2 + 2 + 2 + 1 = 7 frames.
            for (size_t i = 0; i < command.tiles.size(); ++i) {
                steps.push_back({i == 0 ? Action::Down : Action::Move, command.tiles[i], DRAG_FRAMES_PER_TILE});
            }
            steps.push_back({Action::Up, std::nullopt, 1});
            return steps;
        }
        default:
            return {};
    }
}

std::optional<std::vector<SimCommand>> SimScript::Parse(std::string_view text, std::string_view sourceName,
                                                        std::string& error) {
    std::vector<SimCommand> commands;
    int lineNumber = 0;
    size_t start = 0;
    // `start` may equal the size: text that ends in a newline gets one more pass over an empty
    // line, which is skipped. The last line sets `start` to size + 1, and that ends the loop.
    while (start <= text.size()) {
        const size_t end = text.find('\n', start);
        std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        start = end == std::string_view::npos ? text.size() + 1 : end + 1;
        // Counted before blank and comment lines are skipped, so the numbers match those an editor
        // shows.
        ++lineNumber;
        // Keeps the '\r' of a Windows line ending out of the line quoted in an error.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Without a '#', find returns npos and the whole line stays. `line` itself is left whole
        // for the error text.
        const std::string_view code = line.substr(0, line.find('#'));
        const auto words = Words(code);
        if (words.empty()) continue;
        SimCommand command;
        command.line = lineNumber;
        const std::string problem = ParseCommand(words, command);
        if (!problem.empty()) {
            error = std::string(sourceName) + ":" + std::to_string(lineNumber) + ": " + problem + " in '" +
                    std::string(line) + "'";
            // Commands already parsed are dropped too, so a script with a bad line yields nothing
            // to run.
            return std::nullopt;
        }
        commands.push_back(std::move(command));
    }
    return commands;
}

}  // namespace fl
