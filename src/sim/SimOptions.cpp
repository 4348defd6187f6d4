/*
 * Turns the command line into a SimOptions value, or into a one-line error at the first problem.
 * Parse walks the arguments once: it recognises the option, takes the next argument as its value
 * and converts that through the strict helpers below. The one check that needs two options
 * together, the frame count of --seconds at --dt, waits until the walk is over.
 */
#include "sim/SimOptions.h"

#include <charconv>
#include <cmath>

#include "sim/SimScript.h"

namespace fl {
namespace {

// Succeeds only when the number uses up the whole text: "12" passes, while "12x", " 12", "+12" and
// an empty string fail. An unsigned T also refuses "-1".
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc{} && end == text.data() + text.size();
}

// Splits at the first lower-case 'x': "1080x1920" gives 1080 and 1920. "10x20x30" fails because
// "20x30" is not a whole number, and a zero or negative side is refused.
bool ParseScreen(const std::string& text, int& width, int& height) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    return ParseNumber(text.substr(0, x), width) && ParseNumber(text.substr(x + 1), height) && width > 0 &&
           height > 0;
}

}  // namespace

// The defaults and limits quoted here are literal text, not built from the constants and field
// initialisers, so a change to those needs an edit here too. The text has no newline at its end.
const char* SimOptions::Usage() {
    return "usage: ferryline-sim [options]\n"
           "  --content DIR      content folder (default: the shipped content)\n"
           "  --prefs FILE       preference store, created when missing (default: a fresh temporary store)\n"
           "  --dt SECONDS       fixed frame delta, 0.0001 to 1 (default 1/60)\n"
           "  --seed N           seed of the game's random source (default: time-dependent)\n"
           "  --screen WxH       screen size in pixels (default 1080x1920)\n"
           "  --script FILE      commands to run, '-' for standard input\n"
           "  --seconds S        play time to run when there is no script (default 10)\n"
           "                     (--seconds, wait and until: at most 100000000 frames)\n"
           "  --trace FILE       JSON Lines trace (default: standard output)\n"
           "  --set NAME=VALUE   override a project setting (DevBuild, ClearSaves, SkipTutorial, Cheats, Host, ...)\n"
           "  --level N          start as a returning player on level N (1 or more) with the tutorial\n"
           "                     finished: that save is written into the store before start-up\n"
           "  --help             this text\n"
           "script commands, one per line, '#' starts a comment:\n"
           "  wait SECONDS | frames N | until EVENT [FIELD=VALUE ...] [SECONDS] | key NAME |\n"
           "  click WINDOW FIELD | tap X Y | press COL ROW | move COL ROW | release |\n"
           "  drag C,R C,R ... | screen W H | focus on|off | dump\n"
           "  (each 'until' matches a line after the one the previous 'until' matched)\n"
           "  tap: pointer down, then up, at screen pixels X Y (origin bottom-left), one frame each\n"
           "  press / move: pointer down / the held pointer moves over the centre of the board tile at\n"
           "  column COL, row ROW, then one frame; release: the pointer goes up where it is, one frame\n"
           "  drag: press on the first tile, move to each further tile, release; 2 frames per tile\n"
           "  screen: the screen (a window: its framebuffer) becomes W x H pixels, then one frame\n"
           "  focus: the app goes to the background (off) or comes back (on), then one frame\n"
           "exit codes: 0 run completed; 1 bad argument, unreadable file, malformed script line or a\n"
           "trace that cannot be written;\n"
           "2 an 'until' timed out, a 'click' found no visible button, or a tile or tap point is\n"
           "not on the screen (or the level has no such tile)";
}

std::optional<SimOptions> SimOptions::Parse(const std::vector<std::string>& args, std::string& error) {
    SimOptions options;
    std::optional<std::string> seconds;  // as given, for the message
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            // Help doesn't end the walk: an unknown option or a bad value after it still makes
            // Parse fail.
            options.help = true;
            continue;
        }
        // The name is checked before the value is looked for, so an unknown last argument is
        // reported as unknown and not as lacking a value. A new option has to be added both here
        // and in the chain below.
        const bool known = arg == "--content" || arg == "--prefs" || arg == "--dt" || arg == "--seed" ||
                           arg == "--screen" || arg == "--script" || arg == "--seconds" || arg == "--trace" ||
                           arg == "--set" || arg == "--level";
        if (!known) {
            error = "unknown option '" + arg + "'";
            return std::nullopt;
        }
        if (i + 1 >= args.size()) {
            error = "missing value for " + arg;
            return std::nullopt;
        }
        // The next argument is taken whatever it looks like, so "--trace --help" names a file
        // "--help" and doesn't ask for help.
        const std::string& value = args[++i];
        const auto bad = [&] {
            error = "bad " + arg + " value '" + value + "'";
            return std::nullopt;
        };
        if (arg == "--content") {
            options.content = value;
        } else if (arg == "--prefs") {
            options.prefs = value;
        } else if (arg == "--dt") {
            // The range test is negated as a whole so that NaN, which fails each comparison, is
            // refused as well.
            if (!ParseNumber(value, options.dt) || !(options.dt >= MIN_DT && options.dt <= MAX_DT)) return bad();
        } else if (arg == "--seed") {
            uint32_t seed = 0;
            if (!ParseNumber(value, seed)) return bad();
            options.seed = seed;
        } else if (arg == "--screen") {
            if (!ParseScreen(value, options.screenWidth, options.screenHeight)) return bad();
        } else if (arg == "--script") {
            options.script = value;
        } else if (arg == "--seconds") {
            // The negated comparison refuses NaN and negative times; infinity passes it and needs
            // the separate test. Zero is allowed.
            if (!ParseNumber(value, options.seconds) || !(options.seconds >= 0.f) || !std::isfinite(options.seconds))
                return bad();
            seconds = value;
        } else if (arg == "--trace") {
            options.trace = value;
        } else if (arg == "--set") {
            const auto equals = value.find('=');
            // Only the first '=' separates: "Host=a=b" sets Host to "a=b", and "Host=" sets it to
            // an empty text. An empty name is refused.
            if (equals == std::string::npos || equals == 0) return bad();
            // Repeated --set options add up, whereas a repeat of any other valued option replaces
            // the earlier value.
            options.settings.emplace_back(value.substr(0, equals), value.substr(equals + 1));
        } else if (arg == "--level") {
            int level = 0;
            if (!ParseNumber(value, level) || level < 1) return bad();
            options.level = level;
        }
    }
    // Checked once both are known, whatever their order on the command line.
    if (!SimScript::FramesFor(options.seconds, options.dt)) {
        error = "bad --seconds value '" + seconds.value_or(std::to_string(options.seconds)) + "': more than " +
                std::to_string(SimScript::MAX_FRAMES) + " frames";
        return std::nullopt;
    }
    return options;
}

}  // namespace fl
