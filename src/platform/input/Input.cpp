/*
 * Collects pointer and key events in two queues, then replays them in arrival order into the state
 * that the game polls. The down and up flags last one frame; the held flag and the position carry
 * over.
 */
#include "platform/input/Input.h"

#include <algorithm>

namespace fl {

bool Input::KeyDown(KeyCode key) const {
    return std::find(_keysDown.begin(), _keysDown.end(), key) != _keysDown.end();
}

void Input::QueuePointerDown(Vector2 screenPosition) { _queuedPointer.push_back({PointerEventKind::Down, screenPosition}); }
void Input::QueuePointerMove(Vector2 screenPosition) { _queuedPointer.push_back({PointerEventKind::Move, screenPosition}); }
void Input::QueuePointerUp(Vector2 screenPosition) { _queuedPointer.push_back({PointerEventKind::Up, screenPosition}); }
void Input::QueuePointerCancel() {
    // BeginFrame takes the position of each event, so a cancel repeats the latest one known and
    // the pointer does not jump.
    const Vector2 at = _queuedPointer.empty() ? _pointerPosition : _queuedPointer.back().position;
    _queuedPointer.push_back({PointerEventKind::Cancel, at});
}
void Input::QueueKeyDown(KeyCode key) { _queuedKeys.push_back(key); }

void Input::BeginFrame() {
    _pointerDown = false;
    _pointerUp = false;
    _pointerCanceled = false;
    for (const auto& event : _queuedPointer) {
        _pointerPosition = event.position;
        switch (event.kind) {
            case PointerEventKind::Down:
                // A press and a release queued for the same frame leave both down and up set and
                // held false, so a quick tap is not lost.
                _pointerDown = true;
                _pointerHeld = true;
                break;
            case PointerEventKind::Up:
            case PointerEventKind::Cancel:
                // A release only counts for a pointer that was pressed.
                if (_pointerHeld || _pointerDown) {
                    _pointerUp = true;
                    _pointerCanceled = event.kind == PointerEventKind::Cancel;
                }
                _pointerHeld = false;
                break;
            case PointerEventKind::Move:
                break;
        }
    }
    _queuedPointer.clear();
    // Keys are replaced, not merged: one queued once reads as down for a single frame.
    _keysDown = std::move(_queuedKeys);
    // A moved-from vector has unspecified contents; clearing it gives the next frame an empty
    // queue.
    _queuedKeys.clear();
}

}  // namespace fl
