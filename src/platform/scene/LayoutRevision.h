#pragma once

#include <cstdint>

#include "platform/math/Vector2.h"

namespace fl {

// A count that moves whenever something happens that can change the size of a UI rectangle, the
// text of a label, or which objects take part in play: a component is made or destroyed, a parent
// changes, an object moves among its siblings, an object is switched on or off, a component is enabled or disabled, a rectangle's
// anchors or size change, a label's text changes, a canvas or an image is set up anew. Passes that
// would otherwise walk the scene or re-measure every label each frame compare it with the count
// they saw last.
class LayoutRevision {
public:
    static std::uint64_t Current() { return _count; }
    static void Bump() { ++_count; }

    // The narrower count of what can change the size of a UI rectangle: a component made, attached
    // or destroyed, a parent changed, anchors or size set, a canvas set up anew. Switching objects
    // on and off and changing texts move only the count above, so rectangles keep their sizes
    // through a frame that lights up a path on the board.
    static std::uint64_t SizeCurrent() { return _sizeCount; }
    // Moves both counts.
    static void BumpSize() {
        ++_count;
        ++_sizeCount;
    }

private:
    static inline std::uint64_t _count = 0;
    static inline std::uint64_t _sizeCount = 0;
};

// What a per-frame layout pass saw when it last ran: it needs to run again only once the layout
// or the screen has changed since.
class LayoutPassGate {
public:
    bool NeedsPass(Vector2 screenSize = {-1.f, -1.f}) const {
        return _revision != LayoutRevision::Current() || !(screenSize == _screenSize);
    }
    // Call after the pass, so that the changes the pass made itself do not call for another.
    void Passed(Vector2 screenSize = {-1.f, -1.f}) {
        _revision = LayoutRevision::Current();
        _screenSize = screenSize;
    }

private:
    std::uint64_t _revision = ~std::uint64_t{0};
    Vector2 _screenSize{-1.f, -1.f};
};

}  // namespace fl
