/*
 * Shared support for the UI tests: a fixture that starts with one canvas on a screen of fixed
 * size, builders for rectangles and buttons, and helpers that queue pointer input and run the
 * frame that handles it. It also lets tests print and compare rectangles.
 */
#pragma once

#include <ostream>
#include <string>

#include "platform/math/Rect.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineFixture.h"

namespace fl {

// GoogleTest finds this through the type of its argument, so it belongs in the namespace of Rect.
inline void PrintTo(Rect r, std::ostream* os) {
    *os << "Rect(" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << ")";
}

}  // namespace fl

namespace fl::test {

inline bool RectNear(Rect a, Rect b, float eps = 1e-3f) {
    return Mathf::Abs(a.x - b.x) <= eps && Mathf::Abs(a.y - b.y) <= eps && Mathf::Abs(a.width - b.width) <= eps &&
           Mathf::Abs(a.height - b.height) <= eps;
}

// A headless engine with one screen-space canvas on a portrait 1080 x 1920 screen.
class UiFixture : public EngineFixture {
protected:
    UiFixture() {
        // At() relies on this size: half of it is the centre, 540 by 960.
        runtime.GetScreen().SetSize(1080.f, 1920.f);
        canvas = &AddCanvas("Canvas", 0);
    }

    // Leaves the canvas member alone, so a test that wants helpers to use the new canvas must
    // assign it.
    GameObject& AddCanvas(std::string name, int sortOrder) {
        GameObject& object = scene().CreateObject(std::move(name));
        object.AddComponent<RectTransform>();
        object.AddComponent<Canvas>().SetSortOrder(sortOrder);
        return object;
    }

    // A rectangle anchored at its parent's centre, `size` large, its centre at `center` from there.
    static RectTransform& AddRect(GameObject& parent, std::string name, Vector2 center, Vector2 size) {
        GameObject& object = parent.CreateChild(std::move(name));
        auto& rect = object.AddComponent<RectTransform>();
        // The size delta equals the size only while both anchors sit at one point; with stretched
        // anchors it is added to the parent's share.
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(center);
        return rect;
    }

    static Button& AddButton(GameObject& parent, std::string name, Vector2 center, Vector2 size = {200, 100}) {
        RectTransform& rect = AddRect(parent, std::move(name), center, size);
        rect.GetGameObject()->AddComponent<Image>();
        return rect.GetGameObject()->AddComponent<Button>();
    }

    // Screen point of a canvas-centre offset on the fixture's screen.
    static Vector2 At(Vector2 offset) { return Vector2(540.f, 960.f) + offset; }

    // Press and release arrive in one frame, whereas Press and Release below take a frame each and
    // let a test act in between.
    void Tap(Vector2 point) {
        backend.Next([point](Input& input) {
            input.QueuePointerDown(point);
            input.QueuePointerUp(point);
        });
        backend.RunFrame();
    }
    void Press(Vector2 point) {
        backend.Next([point](Input& input) { input.QueuePointerDown(point); });
        backend.RunFrame();
    }
    void Release(Vector2 point) {
        backend.Next([point](Input& input) { input.QueuePointerUp(point); });
        backend.RunFrame();
    }

    // Belongs to the scene and dangles once the scene is cleared.
    GameObject* canvas = nullptr;
};

}  // namespace fl::test
