#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "platform/scene/Object.h"

namespace fl {

// Identity of a callback: the object it runs on plus the method it runs. Two delegates for the
// same (target, method) compare equal, which is what Remove and "same target" checks rely on.
struct DelegateIdentity {
    const void* target = nullptr;
    const std::type_info* methodType = nullptr;
    std::array<unsigned char, 16> methodBytes{};

    bool SameTarget(const DelegateIdentity& other) const { return target == other.target; }
    bool operator==(const DelegateIdentity& other) const {
        return target == other.target && methodBytes == other.methodBytes &&
               (methodType == other.methodType || (methodType && other.methodType && *methodType == *other.methodType));
    }
};

template <class Signature>
class Delegate;

// A callable bound to a target. When the target is a scene object or component, the delegate
// goes quiet once the target is destroyed: calling it does nothing, so nothing dangling runs.
template <class R, class... Args>
class Delegate<R(Args...)> {
public:
    Delegate() = default;

    // A member function of `target`.
    template <class T, class M>
        requires std::is_member_function_pointer_v<M>
    Delegate(T* target, M method) {
        static_assert(sizeof(M) <= 16, "member function pointer larger than expected");
        _identity.target = target;
        _identity.methodType = &typeid(M);
        std::memcpy(_identity.methodBytes.data(), &method, sizeof(M));
        Track(target);
        // The target and the method already sit in the identity: a plain function reads them back,
        // where a closure holding both would be too large for std::function's inline room and
        // every subscription would allocate.
        _callMember = &CallMember<T, M>;
    }

    // A lambda or other callable owned by `owner`; the callable's type stands for the method, so the
    // same lambda expression registered twice for one owner is one identity.
    template <class T, class F>
        requires(!std::is_member_function_pointer_v<std::decay_t<F>> && std::is_invocable_r_v<R, F&, Args...>)
    Delegate(T* owner, F&& callable) {
        _identity.target = owner;
        _identity.methodType = &typeid(std::decay_t<F>);
        Track(owner);
        _call = std::function<R(Args...)>(std::forward<F>(callable));
    }

    explicit operator bool() const { return _callMember || static_cast<bool>(_call); }
    const DelegateIdentity& Identity() const { return _identity; }
    bool SameTarget(const Delegate& other) const { return _identity.SameTarget(other._identity); }
    friend bool operator==(const Delegate& a, const Delegate& b) { return a._identity == b._identity; }

    // False once a tracked target is gone; untracked targets (systems) count as alive.
    bool TargetAlive() const { return !_tracked || _life.Alive(); }

    // Calls the callable unless it is empty or its target was destroyed.
    R operator()(Args... args) const {
        if (!*this || !TargetAlive()) {
            if constexpr (std::is_void_v<R>) {
                return;
            } else {
                return R{};
            }
        }
        if (_callMember) return _callMember(_identity, std::forward<Args>(args)...);
        return _call(std::forward<Args>(args)...);
    }

private:
    // Only ever called through the pointer. Out of line, because where the compiler sees both a
    // small target and the method, it warns about the virtual-call branch it cannot rule out.
    template <class T, class M>
    [[gnu::noinline]] static R CallMember(const DelegateIdentity& identity, Args... args) {
        M method;
        std::memcpy(&method, identity.methodBytes.data(), sizeof(M));
        T* target = static_cast<T*>(const_cast<void*>(identity.target));
        return (target->*method)(std::forward<Args>(args)...);
    }

    template <class T>
    void Track(T* target) {
        if constexpr (std::is_base_of_v<Object, T>) {
            if (target) {
                _life = target->Life();
                _tracked = true;
            }
        } else if constexpr (std::is_polymorphic_v<T>) {
            if (auto* object = dynamic_cast<const Object*>(target)) {
                _life = object->Life();
                _tracked = true;
            }
        }
    }

    std::function<R(Args...)> _call;  // a callable's
    R (*_callMember)(const DelegateIdentity&, Args...) = nullptr;  // a member function's
    DelegateIdentity _identity;
    LifeToken _life;
    bool _tracked = false;
};

}  // namespace fl
