/*
 * Turns the screen's safe area from pixels into anchors, which are fractions of the screen, and
 * sets them on the panel's rectangle. Each frame RefreshAll visits the active panels, and Refresh
 * goes on to ApplySafeArea only if the area differs from the one last applied.
 */
#include "ui/safearea/SafeArea.h"

#include "platform/Runtime.h"
#include "platform/io/Log.h"
#include "platform/render/LiveList.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Screen.h"
#include "ui/layout/PlacedComponents.h"

namespace fl {

SafeArea::SafeArea() {
    LiveList<SafeArea>::Add(this);
}

// Only the authored switches are copied. The copy looks up its own rectangle and starts with an
// empty last area, so it is fitted by its own first refresh.
SafeArea::SafeArea(const SafeArea& other)
    : Component(other),
      _x(other._x),
      _y(other._y),
      _left(other._left),
      _right(other._right),
      _bottom(other._bottom),
      _top(other._top) {
    LiveList<SafeArea>::Add(this);
}

SafeArea::~SafeArea() {
    LiveList<SafeArea>::Remove(this);
}

Rect SafeArea::GetSafeArea() {
    return Screen::Current().SafeArea();
}

// The lookup runs once and a failure is remembered too, so a missing rectangle is logged once and
// not every frame. Without an object the flag stays unset and a later call tries again.
fl::RectTransform* SafeArea::Panel() {
    if (!_panelLooked && GetGameObject()) {
        _panelLooked = true;
        _panel = GetGameObject()->GetComponent<fl::RectTransform>();
        if (!_panel) {
            Log::Error("SafeArea on " + GetGameObject()->Name() +
                       ": cannot apply the safe area, the object has no RectTransform");
        }
    }
    return _panel.Get();
}

void SafeArea::Refresh() {
    if (!Panel())
        return;
    const Rect safeArea = GetSafeArea();
    const Rect last = _lastSafeArea;
    if (safeArea.x == last.x && safeArea.y == last.y && safeArea.width == last.width &&
        safeArea.height == last.height) {
        return;
    }
    ApplySafeArea(safeArea);
    _lastSafeArea = safeArea;
}

void SafeArea::ApplySafeArea(Rect rect) {
    fl::RectTransform* panel = Panel();
    if (!panel)
        return;
    const Screen& screen = Screen::Current();
    const float width = screen.Width();
    const float height = screen.Height();

    Vector2 anchorMin{0.f, 0.f};
    Vector2 anchorMax{1.f, 1.f};
    // An axis switched off counts as fully safe: its edges come out at 0 and 1 whatever the edge
    // switches say.
    if (!_x) {
        rect.x = 0.f;
        rect.width = width;
    }
    if (!_y) {
        rect.y = 0.f;
        rect.height = height;
    }
    // With a width of 1000 and a safe area from x = 50, 900 wide, the anchors become 0.05 and
    // 0.95. An edge switched off keeps the screen's border.
    if (_left)
        anchorMin.x = rect.x / width;
    if (_right)
        anchorMax.x = (rect.x + rect.width) / width;
    if (_bottom)
        anchorMin.y = rect.y / height;
    if (_top)
        anchorMax.y = (rect.y + rect.height) / height;
    panel->SetAnchors(anchorMin, anchorMax);
}

void SafeArea::RefreshAll() {
    ForEachPlaced<SafeArea>(true, [](SafeArea& panel) { panel.Refresh(); });
}

void SafeArea::DriveFrom(Runtime& runtime) {
    runtime.AddMover([](float) { RefreshAll(); });
}

}  // namespace fl
