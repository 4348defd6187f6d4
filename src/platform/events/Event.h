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
    // Counts raises and removals made during one, so each raise can tell a handler removed
    // before it began from one removed while it runs.
    static inline unsigned long _stamp = 0;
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
        Mutable().push_back({std::move(handler)});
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
            if (!list[i].removedAt && list[i].handler == handler) {
                Drop(i);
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
        const auto& list = *_handlers;
        for (size_t i = list.size(); i-- > 0;) {
            if (!list[i].removedAt && list[i].handler.Identity().target == target) Drop(i);
        }
    }
    void Clear() {
        EventSubscriptions::_live -= static_cast<long>(Count());
        _removed = 0;
        // A list no raise holds is emptied in place: an object taken back to its pool and handed
        // out again subscribes anew without allocating.
        if (_handlers.use_count() == 1) {
            const_cast<List&>(*_handlers).clear();
        } else {
            _handlers.reset();
        }
    }

    // Room for `handlers` handlers in all, counting those removed during a raise in progress,
    // taken ahead of the frame that subscribes them (when a pooled object is readied for its
    // level): the first Add otherwise allocates the list. Does nothing while a raise holds it.
    void Reserve(size_t handlers) {
        if (!_handlers) {
            _handlers = std::make_shared<List>();
        } else if (_handlers.use_count() > 1) {
            return;
        }
        const_cast<List&>(*_handlers).reserve(handlers);
    }

    size_t Count() const { return _handlers ? _handlers->size() - _removed : 0; }
    bool Empty() const { return Count() == 0; }
    bool Contains(const Handler& handler) const {
        return _handlers && std::any_of(_handlers->begin(), _handlers->end(), [&](const Entry& entry) {
                   return !entry.removedAt && entry.handler == handler;
               });
    }

    void Invoke(Args... args) const {
        if (!_handlers) return;
        if (_removed && _handlers.use_count() == 1) Compact();
        // Holding the list keeps it intact while handlers subscribe and unsubscribe, and while
        // the event itself is destroyed. Handlers added meanwhile come after the ones counted now.
        const std::shared_ptr<const List> snapshot = _handlers;
        const List& list = *snapshot;
        const size_t count = list.size();
        const unsigned long began = ++EventSubscriptions::_stamp;
        for (size_t i = 0; i < count; ++i) {
            const Entry& entry = list[i];
            if (!entry.removedAt || entry.removedAt > began) entry.handler(args...);
        }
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
    struct Entry {
        Handler handler;
        // Set when the handler was removed while a raise held the list: the raises that began
        // before still call it, later ones pass it by, and the next raise without company drops it.
        mutable unsigned long removedAt = 0;
    };
    using List = std::vector<Entry>;

    // A list that a raise in progress holds never moves under it: an addition goes at its end
    // while it has room (the raise stops before it), and to a copy otherwise. The copy leaves out
    // what was removed meanwhile.
    List& Mutable() {
        if (!_handlers) {
            _handlers = std::make_shared<List>();
        } else if (_handlers.use_count() > 1) {
            if (_handlers->size() < _handlers->capacity()) return const_cast<List&>(*_handlers);
            // The copy keeps the room the list had, for the handlers still to come.
            auto copy = std::make_shared<List>();
            copy->reserve(std::max(Count() + 1, _handlers->capacity()));
            for (const Entry& entry : *_handlers) {
                if (!entry.removedAt) copy->push_back({entry.handler});
            }
            _handlers = std::move(copy);
            _removed = 0;
        } else if (_removed) {
            Compact();
        }
        return const_cast<List&>(*_handlers);
    }

    // A handler removed while a raise holds the list is only marked, so that the ending of a walk,
    // whose handlers unsubscribe as they run, allocates nothing; otherwise it goes at once.
    void Drop(size_t index) {
        --EventSubscriptions::_live;
        if (_handlers.use_count() > 1) {
            (*_handlers)[index].removedAt = ++EventSubscriptions::_stamp;
            ++_removed;
            return;
        }
        auto& list = const_cast<List&>(*_handlers);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
    }

    // Only while no raise holds the list.
    void Compact() const {
        auto& list = const_cast<List&>(*_handlers);
        std::erase_if(list, [](const Entry& entry) { return entry.removedAt != 0; });
        _removed = 0;
    }

    std::shared_ptr<const List> _handlers;
    mutable size_t _removed = 0;  // marked entries in _handlers
};

}  // namespace fl
