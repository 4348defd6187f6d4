/*
 * Stores the display size and safe area, raising Changed after the new values are in place so that
 * handlers read them.
 */
#include "platform/ui/Screen.h"

#include "platform/Runtime.h"

namespace fl {

void Screen::SetSize(float width, float height) {
    const Vector2 size{width >= 1.f ? width : 1.f, height >= 1.f ? height : 1.f};
    const Rect full{0.f, 0.f, size.x, size.y};
    // Both must match: repeating the same size still resets a custom safe area.
    if (size == _size && _safeArea == full) return;
    _size = size;
    _safeArea = full;
    Changed();
}

void Screen::SetSafeArea(Rect safeArea) {
    if (safeArea == _safeArea) return;
    _safeArea = safeArea;
    Changed();
}

const Screen& Screen::Current() {
    static const Screen defaults;
    Runtime* runtime = Runtime::Current();
    return runtime ? runtime->GetScreen() : defaults;
}

}  // namespace fl
