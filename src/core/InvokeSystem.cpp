#include "core/InvokeSystem.h"

#include <algorithm>

namespace fl {

std::deque<InvokeSystem::InvokeClass>& InvokeSystem::Pending() {
    static std::deque<InvokeClass> invokeClasses;
    return invokeClasses;
}

namespace {

uint64_t g_nextSerial = 1;

}  // namespace

void InvokeSystem::StartInvoke(InvokeCallback method, float time, bool checkExisting, IInvoke* owner) {
    auto& pending = Pending();
    if (checkExisting && std::any_of(pending.begin(), pending.end(), [&](const InvokeClass& entry) {
            return entry.Callback.SameTarget(method);
        })) {
        return;
    }
    pending.push_back({std::move(method), time, owner, g_nextSerial++});
}

namespace {

template <class Match>
void RemoveMatching(std::deque<InvokeSystem::InvokeClass>& pending, bool all, Match match) {
    if (!all) {
        auto first = std::find_if(pending.begin(), pending.end(), match);
        if (first != pending.end()) pending.erase(first);
        return;
    }
    pending.erase(std::remove_if(pending.begin(), pending.end(), match), pending.end());
}

}  // namespace

void InvokeSystem::CancelInvoke(const InvokeCallback& method, bool all) {
    RemoveMatching(Pending(), all, [&](const InvokeClass& entry) { return entry.Callback == method; });
}

void InvokeSystem::CancelInvoke(const IInvoke* owner, bool all) {
    RemoveMatching(Pending(), all, [&](const InvokeClass& entry) { return entry.Owner == owner; });
}

void InvokeSystem::Clear() { Pending().clear(); }

void InvokeSystem::Tick(float deltaTime) {
    auto& pending = Pending();
    // Nothing runs until an entry fires, so the walk can go over the live list directly.
    for (size_t i = 0; i < pending.size(); ++i) {
        pending[i].Time -= deltaTime;
        if (pending[i].Time > 0.f) continue;
        // The call may schedule, cancel or clear; keep what is needed to find the entry afterwards.
        // Removal comes after the call, so a callback that throws stays due for the next frame.
        const InvokeCallback callback = pending[i].Callback;
        const uint64_t serial = pending[i].Serial;
        callback();
        auto fired = std::find_if(pending.begin(), pending.end(),
                                  [serial](const InvokeClass& entry) { return entry.Serial == serial; });
        if (fired != pending.end()) pending.erase(fired);
        return;
    }
}

}  // namespace fl
