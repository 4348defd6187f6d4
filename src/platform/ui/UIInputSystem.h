#pragma once

#include <vector>

#include "platform/math/Vector2.h"
#include "platform/scene/LayoutRevision.h"
#include "platform/scene/Ref.h"

namespace fl {

class Button;
class Canvas;
class GameObject;
class Input;
class RectTransform;
class Scene;
class Screen;

// Routes the primary pointer to UI buttons. The runtime runs it once per frame, right after input
// and the clock and before the game's tick, so the game sees a click in the frame it happened.
//
// Hit testing covers active, screen-space canvases (those without a canvas above them), in sort
// order and then hierarchy order: later siblings and deeper objects draw later, so they are on
// top. Buttons and raycast-target images take the pointer through their RectTransforms; the
// topmost one wins, and its click goes to the first button on it or above it. So a label or icon
// inside a button clicks the button, while a blocking image over it swallows the press.
// A click needs the press and the release on the same button, which must be clickable at both.
// World-space canvases are not hit-tested: there is no camera to project them yet.
class UIInputSystem {
public:
    UIInputSystem(const Scene& scene, const Input& input, const Screen& screen);

    void Process();

    // The topmost object under a screen point that takes the pointer; none over empty screen.
    GameObject* Raycast(Vector2 screenPoint) const;
    // True while the pointer is over something of the UI that takes it.
    bool IsPointerOverUI() const;
    // Whether the UI took the current (or last) press / release: the hit test made when it
    // happened, before any click of that frame opened or closed a window. Game input reads these,
    // so a press on a button or a window never also reaches the board behind it.
    bool PressTakenByUI() const { return _pressTakenByUI; }
    bool ReleaseTakenByUI() const { return _releaseTakenByUI; }
    // The button the current press started on, if it can still be clicked.
    Button* PressedButton() const;

private:
    // The button a press on this hit would click; none when nothing, or something that cannot
    // click, takes it.
    static Button* ClickableButtonOn(GameObject* hit);

    const Scene& _scene;
    const Input& _input;
    const Screen& _screen;
    Ref<Button> _pressed;
    bool _pressTakenByUI = false;
    bool _releaseTakenByUI = false;
    // What can take the pointer, in drawing order: found by walking the scene only when the
    // scene has changed since (see LayoutRevision); a hit test then checks their rectangles.
    struct Target {
        GameObject* object;
        const RectTransform* rect;
    };
    void FindTargets() const;

    mutable std::vector<const Canvas*> _canvases;
    mutable std::vector<Target> _targets;
    mutable LayoutPassGate _targetsFound;
};

}  // namespace fl
