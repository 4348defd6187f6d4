#pragma once

#include <cstdint>
#include <deque>

#include "core/IInvoke.h"
#include "platform/events/Delegate.h"

namespace fl {

// The game's queue of calls to make later. Advanced once per frame by the frame loop after every
// system has ticked, so it stops while the game is paused. At most one due call fires per frame.
// Process-wide and main-thread only; not part of the container.
class InvokeSystem {
public:
    using InvokeCallback = Delegate<void()>;

    struct InvokeClass {
        InvokeCallback Callback;
        float Time = 0.f;
        IInvoke* Owner = nullptr;
        uint64_t Serial = 0;  // identity of the entry, so it can be found again after its call
    };

    InvokeSystem() = delete;

    // With checkExisting, nothing is scheduled while any pending call runs on the same target
    // object, whatever its method. Zero or negative times fall due the next time the queue runs.
    static void StartInvoke(InvokeCallback method, float time, bool checkExisting = false, IInvoke* owner = nullptr);
    // Removes the earliest pending call with the same target and method, or every one with `all`.
    static void CancelInvoke(const InvokeCallback& method, bool all = false);
    // The same, matching pending calls whose owner is this very object.
    static void CancelInvoke(const IInvoke* owner, bool all = false);
    static void Clear();
    static void Tick(float deltaTime);

    static size_t PendingCount() { return Pending().size(); }

private:
    static std::deque<InvokeClass>& Pending();
};

}  // namespace fl
