#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/events/Delegate.h"

namespace fl {

// Handlers held by all events of the process together: a game that plays on for hours must not
// gather subscriptions (a soak compares the count level after level). Main thread only, as events.
class EventSubscriptions {
public:
    static long Live() { return _live; }

private:
    template <class... Args>
    friend class Event;
    static inline long _live = 0;
};

// Ordered multicast list with the semantics of an immutable delegate list: a raise calls the
// handlers as they were when it began (a handler added meanwhile waits for the next raise, one
// removed meanwhile is still called), in subscription order; handlers of destroyed targets are
// skipped. Copying an event yields an empty one: subscriptions belong to the original.
template <class... Args>
class Event {
public:
    using Handler = Delegate<void(Args...)>;

    Event() = default;
    Event(const Event&) {}
    Event& operator=(const Event&) { return *this; }
    ~Event() { EventSubscriptions::_live -= static_cast<long>(Count()); }

    void Add(Handler handler) {
        if (!handler) return;
        Mutable().push_back(std::move(handler));
        ++EventSubscriptions::_live;
    }
    template <class T, class M>
    void Add(T* target, M method) {
        Add(Handler(target, method));
    }

    // Removes the most recently added handler with the same identity; no match does nothing.
    void Remove(const Handler& handler) {
        if (!_handlers) return;
        const auto& list = *_handlers;
        for (size_t i = list.size(); i-- > 0;) {
            if (list[i] == handler) {
                auto& writable = Mutable();
                writable.erase(writable.begin() + static_cast<std::ptrdiff_t>(i));
                --EventSubscriptions::_live;
                return;
            }
        }
    }
    template <class T, class M>
    void Remove(T* target, M method) {
        Remove(Handler(target, method));
    }
    // Removes every handler bound to `target`, whatever its method.
    void RemoveAll(const void* target) {
        if (!_handlers) return;
        auto& writable = Mutable();
        const auto kept = std::remove_if(writable.begin(), writable.end(),
                                         [target](const Handler& h) { return h.Identity().target == target; });
        EventSubscriptions::_live -= static_cast<long>(writable.end() - kept);
        writable.erase(kept, writable.end());
    }
    void Clear() {
        EventSubscriptions::_live -= static_cast<long>(Count());
        _handlers.reset();
    }

    size_t Count() const { return _handlers ? _handlers->size() : 0; }
    bool Empty() const { return Count() == 0; }
    bool Contains(const Handler& handler) const {
        return _handlers && std::find(_handlers->begin(), _handlers->end(), handler) != _handlers->end();
    }

    void Invoke(Args... args) const {
        if (!_handlers) return;
        // Holding the list keeps it intact while handlers subscribe and unsubscribe.
        const std::shared_ptr<const List> snapshot = _handlers;
        for (const auto& handler : *snapshot) handler(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

    Event& operator+=(Handler handler) {
        Add(std::move(handler));
        return *this;
    }
    Event& operator-=(const Handler& handler) {
        Remove(handler);
        return *this;
    }

private:
    using List = std::vector<Handler>;

    // Copy on write: a list that a raise in progress holds is never changed under it.
    List& Mutable() {
        if (!_handlers) {
            _handlers = std::make_shared<List>();
        } else if (_handlers.use_count() > 1) {
            _handlers = std::make_shared<List>(*_handlers);
        }
        return const_cast<List&>(*_handlers);
    }

    std::shared_ptr<const List> _handlers;
};

}  // namespace fl
