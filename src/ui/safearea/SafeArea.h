#pragma once

#include "platform/math/Rect.h"
#include "platform/scene/Component.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/Ref.h"
#include "platform/ui/RectTransform.h"
#include "ui/safearea/DeviceType.h"

namespace fl {

class Runtime;

// Keeps a UI panel inside the screen's safe area (clear of notches, rounded corners and system
// bars) by setting its anchors, per edge as authored. Checked every frame; the panel is fitted on
// the first frame and again only when the safe area changes (rotation, resolution).
class SafeArea final : public Component {
    FL_COMPONENT(SafeArea)

public:
    // Device to simulate; nothing in the game reads it, the platform's safe area is always used.
    static inline DeviceType Sim = DeviceType::None;

    SafeArea();
    SafeArea(const SafeArea& other);
    ~SafeArea() override;

    // The platform's safe area in pixels.
    static Rect GetSafeArea();
    void ApplySafeArea(Rect rect);
    // The per-frame check of this panel.
    void Refresh();
    Rect LastSafeArea() const { return _lastSafeArea; }

    // The per-frame check of every live panel in a running scene.
    static void RefreshAll();
    // Runs RefreshAll once per frame of `runtime` (after the game's tick). Call once per runtime.
    static void DriveFrom(Runtime& runtime);

    void Fields(FieldVisitor& v) override {
        v("_x", _x);
        v("_y", _y);
        v("_left", _left);
        v("_right", _right);
        v("_bottom", _bottom);
        v("_top", _top);
    }

private:
    fl::RectTransform* Panel();

    Ref<fl::RectTransform> _panel;
    bool _panelLooked = false;
    Rect _lastSafeArea{0.f, 0.f, 0.f, 0.f};
    bool _x = true;
    bool _y = true;
    bool _left = true;
    bool _right = true;
    bool _bottom = true;
    bool _top = true;
};

}  // namespace fl
