#pragma once

#include "platform/events/Event.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"

namespace fl {

// The display as the backend reports it, in pixels with the origin at the bottom-left corner and
// y pointing up (pointer positions use the same space). The safe area is the part not covered by
// notches, rounded corners or system bars; it is the whole screen unless the backend says otherwise.
class Screen {
public:
    // A portrait phone until a backend reports its real size.
    static constexpr float DEFAULT_WIDTH = 1080.f;
    static constexpr float DEFAULT_HEIGHT = 1920.f;

    float Width() const { return _size.x; }
    float Height() const { return _size.y; }
    Vector2 Size() const { return _size; }
    Rect SafeArea() const { return _safeArea; }
    bool IsPortrait() const { return _size.y > _size.x; }

    // A new size resets the safe area to the whole screen; a backend with insets sets it after.
    // Sizes below one pixel are raised to one, so nothing downstream divides by zero.
    void SetSize(float width, float height);
    void SetSafeArea(Rect safeArea);

    // Raised once per call that actually changed the size or the safe area.
    Event<> Changed;

    // The current runtime's screen; the defaults when no runtime is alive (authoring, tools).
    static const Screen& Current();

private:
    Vector2 _size{DEFAULT_WIDTH, DEFAULT_HEIGHT};
    Rect _safeArea{0.f, 0.f, DEFAULT_WIDTH, DEFAULT_HEIGHT};
};

}  // namespace fl
