#pragma once

#include <string>

namespace fl {

// Image data as the game sees it: a name and pixel size. Pixels live with the renderer.
struct Texture2D {
    std::string name;
    int width = 0;
    int height = 0;
};

}  // namespace fl
