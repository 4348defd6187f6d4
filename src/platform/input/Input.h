#pragma once

#include <vector>

#include "platform/input/KeyCode.h"
#include "platform/math/Vector2.h"

namespace fl {

// Input state for one frame. A backend queues what happened since the last frame; BeginFrame
// turns it into "went down / went up this frame" flags that the game polls during the frame.
class Input {
public:
    // Primary pointer (mouse button 0 or the first touch).
    bool PointerDown() const { return _pointerDown; }
    bool PointerUp() const { return _pointerUp; }
    bool PointerHeld() const { return _pointerHeld; }
    // The pointer went up this frame because the app lost focus, not by the player's hand: its
    // holders let go, and nothing acts on this release (no click, no purchase, no path handed on).
    bool PointerCanceled() const { return _pointerCanceled; }
    Vector2 PointerPosition() const { return _pointerPosition; }
    bool KeyDown(KeyCode key) const;

    // Backend side.
    void QueuePointerDown(Vector2 screenPosition);
    void QueuePointerMove(Vector2 screenPosition);
    void QueuePointerUp(Vector2 screenPosition);
    // A held (or just pressed) pointer goes up where it is, as a cancel; nothing when none is.
    void QueuePointerCancel();
    void QueueKeyDown(KeyCode key);
    void BeginFrame();

private:
    enum class PointerEventKind { Down, Move, Up, Cancel };
    struct PointerEvent {
        PointerEventKind kind;
        Vector2 position;
    };
    std::vector<PointerEvent> _queuedPointer;
    std::vector<KeyCode> _queuedKeys;

    bool _pointerDown = false;
    bool _pointerUp = false;
    bool _pointerHeld = false;
    bool _pointerCanceled = false;
    Vector2 _pointerPosition{};
    std::vector<KeyCode> _keysDown;
};

}  // namespace fl
