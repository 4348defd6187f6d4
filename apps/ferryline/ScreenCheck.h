#pragma once

#include <string>
#include <vector>

namespace fl {

class Container;
class Runtime;
class TextureStore;

// Checks a drawn frame against what the game says should be on it, at positions the game itself
// computes: every passenger resting on a completed target tile shows its train's colour where the
// camera projects it, and every open stack window shows its body's colour inside its rectangle and
// something else just outside. Not a golden image: any art, any screen size, any camera pose.
class ScreenCheck {
public:
    struct Picture {
        const std::vector<unsigned char>& rgba;  // top row first
        int width;
        int height;
    };

    ScreenCheck(Runtime& runtime, Container& container, TextureStore& textures);

    // One line per failure in `problems`, one per checked point in `notes`.
    // The board is checked where the UI lets it be seen (a translucent backdrop is allowed for);
    // returns how many passengers on completed targets were in view and checked.
    int CheckBoard(const Picture& picture, std::vector<std::string>& problems,
                   std::vector<std::string>& notes);
    // Fails when no stack window is fully open.
    bool CheckWindows(const Picture& picture, std::vector<std::string>& problems,
                      std::vector<std::string>& notes);

private:
    Runtime& _runtime;
    Container& _container;
    TextureStore& _textures;
};

}  // namespace fl
