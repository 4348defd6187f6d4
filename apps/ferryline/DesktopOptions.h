#pragma once

#include <optional>
#include <string>
#include <vector>

#include "sim/SimOptions.h"

namespace fl {

// Command line of the desktop game: the headless runner's options (the same script drives the
// window's real input) plus what only a window has.
struct DesktopOptions {
    static constexpr int DEFAULT_WIDTH = 540;
    static constexpr int DEFAULT_HEIGHT = 960;

    SimOptions sim;
    int width = DEFAULT_WIDTH;  // framebuffer pixels; --screen sets them
    int height = DEFAULT_HEIGHT;
    std::string screenshot;  // PNG of the framebuffer once the script ends; then quit
    bool check = false;      // after the script: pixels of the board and the open window checked
    bool timing = false;
    int samples = 4;  // multisampling; 0 draws faster on a software renderer     // one line on stderr: time
                      // from start to the first drawn frame

    static std::optional<DesktopOptions> Parse(const std::vector<std::string>& args, std::string& error);
    static std::string Usage();
};

}  // namespace fl
