#pragma once

#include <cstddef>
#include <type_traits>

#include "platform/scene/Object.h"

namespace fl {

// Weak handle to a scene object, a component or an interface a component implements.
// Reads as none once the target is destroyed, so a stale reference can never be followed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Set(target); }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : _life(other._life), _ptr(other._ptr) {}

    Ref& operator=(T* target) {
        Set(target);
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        Reset();
        return *this;
    }

    T* Get() const { return _life.Alive() ? _ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    // The object that carries the target's liveness (the component or scene object itself).
    Object* Target() const { return _life.Target(); }
    void Reset() {
        _life.Reset();
        _ptr = nullptr;
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    template <class U>
    friend class Ref;

    void Set(T* target) {
        if (!target) {
            Reset();
            return;
        }
        const Object* owner = nullptr;
        if constexpr (std::is_base_of_v<Object, T>) {
            owner = target;
        } else {
            owner = dynamic_cast<const Object*>(target);
        }
        if (!owner) {
            Reset();
            return;
        }
        _life = owner->Life();
        _ptr = target;
    }

    LifeToken _life;
    T* _ptr = nullptr;
};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};

}  // namespace fl
