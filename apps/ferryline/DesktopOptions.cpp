/*
 * Splits the desktop command line in two: the window's own options are read here, and all other
 * arguments go, in their original order, to SimOptions::Parse. The two halves are then joined,
 * which is when the window size is settled and the need of --check for a script is tested. The
 * usage text is built the same way, from the runner's text plus a window section. A failed parse
 * returns no value and leaves the reason in the error string.
 */
#include "DesktopOptions.h"

namespace fl {

std::optional<DesktopOptions> DesktopOptions::Parse(const std::vector<std::string>& args,
                                                    std::string& error) {
    DesktopOptions options;
    std::vector<std::string> rest;
    bool screenGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--screenshot") {
            // An empty file name is refused because an empty field is how the options say that no
            // screenshot was asked for.
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = "--screenshot needs a file";
                return std::nullopt;
            }
            options.screenshot = args[++i];
        } else if (arg == "--check") {
            options.check = true;
        } else if (arg == "--samples") {
            // A missing value becomes an empty string and fails the same test as a malformed one.
            // At most two digits get through, so stoi can neither throw nor overflow: "16" is
            // accepted, "17" fails the range test and "100" fails on its length.
            const std::string value = i + 1 < args.size() ? args[++i] : std::string();
            if (value.empty() || value.size() > 2 ||
                value.find_first_not_of("0123456789") != std::string::npos) {
                error = "--samples needs a number of samples (0 to 16)";
                return std::nullopt;
            }
            options.samples = std::stoi(value);
            if (options.samples > 16) {
                error = "--samples needs a number of samples (0 to 16)";
                return std::nullopt;
            }
        } else if (arg == "--timing") {
            options.timing = true;
        } else {
            // The argument is still passed on, since SimOptions reads the size itself. The flag
            // only records that a size was asked for; without it the window keeps 540x960,
            // whatever size the runner's options hold.
            screenGiven = screenGiven || arg == "--screen";
            rest.push_back(arg);
        }
    }
    auto sim = SimOptions::Parse(rest, error);
    if (!sim)
        return std::nullopt;
    options.sim = std::move(*sim);
    if (screenGiven) {
        options.width = options.sim.screenWidth;
        options.height = options.sim.screenHeight;
    }
    // Can only be tested now, because the script is among the options that SimOptions has just
    // parsed.
    if (options.check && options.sim.script.empty()) {
        error = "--check needs a --script to play first";
        return std::nullopt;
    }
    return options;
}

std::string DesktopOptions::Usage() {
    std::string usage = SimOptions::Usage();
    const std::string from = "ferryline-sim";
    // Position 7 is the length of "usage: ", where the runner's name is expected. If another text
    // stands there it is left as it is; the usage text must have at least 7 characters, or compare
    // throws.
    if (usage.compare(7, from.size(), from) == 0)
        usage.replace(7, from.size(), "ferryline");
    return usage +
           "\nwindow options:\n"
           "  --screen WxH       window size in framebuffer pixels (default 540x960)\n"
           "  --screenshot FILE  after the script, write the framebuffer as PNG and quit\n"
           "  --check            after the script, check the drawn pixels: each train on its target\n"
           "                     tiles shows its colour, the open window shows its own rectangle\n"
           "  --samples N        multisampling of the window (default 4; 0 is faster on software GL)\n"
           "  --timing           print the time from start to the first drawn frame\n"
           "without --script (or after it, without --screenshot) the window stays open for play;\n"
           "the game is saved when it closes. No OpenGL ES 3.0 context: one line, exit 1.";
}

}  // namespace fl
