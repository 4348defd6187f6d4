#pragma once

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/container/ContainerInterfaces.h"
#include "platform/io/Log.h"

namespace fl {

class Container;
class GameObject;
class Scene;
class Transform;

namespace detail {

// Stands in for any constructor argument `U&` and resolves it from the container.
template <class Owner>
struct ArgumentResolver {
    Container* container;
    template <class U>
        requires(!std::is_same_v<std::remove_cv_t<U>, Owner>)
    operator U&() const;
};

template <class T, size_t... I>
constexpr bool ConstructibleWith(std::index_sequence<I...>) {
    return std::is_constructible_v<T, decltype((void)I, ArgumentResolver<T>{})...>;
}

// The largest argument count (up to 10) the constructor can be called with through resolvers.
template <class T, size_t N = 10>
constexpr int ResolvableArity() {
    // Aggregates would accept resolvers for their members; they are built empty.
    if constexpr (std::is_aggregate_v<T>) {
        return std::is_default_constructible_v<T> ? 0 : -1;
    } else if constexpr (ConstructibleWith<T>(std::make_index_sequence<N>{})) {
        return static_cast<int>(N);
    } else if constexpr (N == 0) {
        return -1;
    } else {
        return ResolvableArity<T, N - 1>();
    }
}

// One address per type: what bindings are looked up by, without hashing the type's name. A const
// type is the same contract as the plain one.
template <class T>
struct ContractTag {
    static constexpr char KEY = 0;
};
template <class T>
const void* ContractKey() {
    return &ContractTag<std::remove_cv_t<T>>::KEY;
}

}  // namespace detail

// What ResolveAll<T> gives, resolved again only when the container's bindings have changed: for
// the lists a frame walks every time. The list must not be asked for again while it is walked.
template <class T>
class ResolvedList {
public:
    ResolvedList() = default;
    // A copy resolves on its own, perhaps from another container.
    ResolvedList(const ResolvedList&) {}
    ResolvedList& operator=(const ResolvedList&) {
        _resolved = false;
        return *this;
    }
    const std::vector<T*>& Get(Container& container);

private:
    std::vector<T*> _items;
    unsigned long _generation = 0;
    bool _resolved = false;
};

// The dependency container. Bindings are explicit and kept in registration order: each binds a
// type to itself and, where listed, to interfaces it implements. Instances are single; eager ones
// are created when installation finishes, in registration order, constructor dependencies first.
class Container {
public:
    template <class T>
    class Binder;

    explicit Container(Scene* scene = nullptr);
    ~Container();
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    // Self binding created by the container (constructor arguments resolved from it).
    template <class T>
    Binder<T> Bind();
    // Self binding to an instance someone else owns.
    template <class T>
    Binder<T> BindInstance(T& instance);
    // Self binding to an instance the container takes over.
    template <class T>
    Binder<T> BindOwned(std::unique_ptr<T> instance);

    // First binding of T in registration order; creates it on first need. Logs and returns none
    // when nothing is bound.
    template <class T>
    T* TryResolve();
    // As TryResolve, but a missing binding is a composition error that stops the program.
    template <class T>
    T& Resolve();
    // Every instance bound under T, in registration order (creating them as needed).
    template <class T>
    std::vector<T*> ResolveAll();
    template <class T>
    bool HasBinding() const {
        auto found = _byContract.find(detail::ContractKey<T>());
        return found != _byContract.end() && !found->second.empty();
    }
    // Removes every binding of contract T; instances the container owns live on until it goes.
    template <class T>
    void Unbind() {
        _byContract.erase(detail::ContractKey<T>());
        ++_generation;
    }
    // Changes whenever a contract gains or loses a binding, so a list resolved earlier can tell
    // whether it is still what ResolveAll would give.
    unsigned long Generation() const { return _generation; }

    // Ends installation: creates eager instances, pre-fills pools, runs `beforeInitialize` (the
    // scene installer injects the scene's own components there), then runs IInitializable.
    void FinishInstall(const std::function<void()>& beforeInitialize = {});
    bool Started() const { return _started; }

    // Calls ITickable / ILateTickable instances in registration order.
    void Tick();
    void LateTick();

    // Instantiate a template and hand every component of the copy to the container for injection.
    GameObject& InstantiatePrefab(const GameObject& source, Transform* parent = nullptr);
    void InjectTree(GameObject& root);
    Scene& GetScene();

private:
    using Cast = void* (*)(void*);
    struct Binding {
        std::string name;
        std::function<void*(Container&)> create;
        std::function<void(void*)> destroy;
        // Field injection after construction, once the instance is known (so cycles through
        // injected fields resolve).
        std::function<void(void*, Container&)> inject;
        void* instance = nullptr;
        bool eager = false;
        bool creating = false;
        // The contracts it is bound under, each with the cast from the instance to it.
        std::vector<std::pair<const void*, Cast>> casts;
    };

    size_t AddBinding(Binding binding);
    void AddContract(size_t index, const void* contract, Cast cast);
    void* InstanceOf(size_t index);
    template <class T>
    T* CastFrom(size_t index) {
        void* instance = InstanceOf(index);
        if (!instance) return nullptr;
        const void* contract = detail::ContractKey<T>();
        for (const auto& [key, cast] : _bindings[index].casts) {
            if (key == contract) return static_cast<T*>(cast(instance));
        }
        return nullptr;
    }
    [[noreturn]] static void CompositionError(const std::string& message);

    template <class T, size_t... I>
    static T* Construct(Container& container, std::index_sequence<I...>) {
        return new T(((void)I, detail::ArgumentResolver<T>{&container})...);
    }
    template <class T>
    static void* Create(Container& container) {
        constexpr int ARITY = detail::ResolvableArity<T>();
        static_assert(ARITY >= 0, "no constructor the container can call (arguments must be references)");
        return Construct<T>(container, std::make_index_sequence<ARITY>{});
    }

    std::vector<Binding> _bindings;
    // Instances the container must destroy, in the order they came to be.
    std::vector<size_t> _owned;
    std::unordered_map<const void*, std::vector<size_t>> _byContract;
    Scene* _scene;
    bool _started = false;
    unsigned long _generation = 0;
    ResolvedList<ITickable> _tickables;
    ResolvedList<ILateTickable> _lateTickables;

    template <class T>
    friend class Binder;
};

// Fluent configuration of one binding.
template <class T>
class Container::Binder {
public:
    Binder(Container& container, size_t index) : _container(container), _index(index) {}

    // Also resolvable as each of the listed interfaces (and so part of ResolveAll for them).
    template <class... Interfaces>
    Binder& WithInterfaces() {
        (Add<Interfaces>(), ...);
        return *this;
    }
    // Created when installation finishes rather than on first need.
    Binder& NonLazy() {
        _container._bindings[_index].eager = true;
        return *this;
    }
    // Every binding is single; kept for readable installers.
    Binder& AsSingle() { return *this; }

private:
    template <class I>
    void Add() {
        static_assert(std::is_base_of_v<I, T> || std::is_same_v<I, T>, "type does not implement the interface");
        _container.AddContract(_index, detail::ContractKey<I>(),
                               [](void* self) -> void* { return static_cast<I*>(static_cast<T*>(self)); });
    }
    Container& _container;
    size_t _index;
};

template <class Owner>
template <class U>
    requires(!std::is_same_v<std::remove_cv_t<U>, Owner>)
detail::ArgumentResolver<Owner>::operator U&() const {
    // Systems that build things at run time take the container itself.
    if constexpr (std::is_same_v<std::remove_cv_t<U>, Container>) {
        return *container;
    } else {
        return container->template Resolve<std::remove_cv_t<U>>();
    }
}

template <class T>
Container::Binder<T> Container::Bind() {
    Binding binding{typeid(T).name(), {}, {}, {}, nullptr, false, false, {}};
    binding.create = [](Container& container) { return Create<T>(container); };
    binding.destroy = [](void* instance) { delete static_cast<T*>(instance); };
    if constexpr (requires(T& t, Container& c) { t.Inject(c); }) {
        binding.inject = [](void* instance, Container& container) { static_cast<T*>(instance)->Inject(container); };
    }
    const size_t index = AddBinding(std::move(binding));
    AddContract(index, detail::ContractKey<T>(), [](void* self) { return self; });
    return Binder<T>(*this, index);
}

template <class T>
Container::Binder<T> Container::BindInstance(T& instance) {
    Binding binding{typeid(T).name(), {}, {}, {}, &instance, false, false, {}};
    const size_t index = AddBinding(std::move(binding));
    AddContract(index, detail::ContractKey<T>(), [](void* self) { return self; });
    return Binder<T>(*this, index);
}

template <class T>
Container::Binder<T> Container::BindOwned(std::unique_ptr<T> instance) {
    Binding binding{typeid(T).name(), {}, {}, {}, instance.release(), false, false, {}};
    binding.destroy = [](void* owned) { delete static_cast<T*>(owned); };
    const size_t index = AddBinding(std::move(binding));
    AddContract(index, detail::ContractKey<T>(), [](void* self) { return self; });
    return Binder<T>(*this, index);
}

template <class T>
T* Container::TryResolve() {
    auto found = _byContract.find(detail::ContractKey<T>());
    if (found == _byContract.end() || found->second.empty()) return nullptr;
    return CastFrom<T>(found->second.front());
}

template <class T>
T& Container::Resolve() {
    T* instance = TryResolve<T>();
    if (!instance) CompositionError(std::string("nothing bound for ") + typeid(T).name());
    return *instance;
}

template <class T>
std::vector<T*> Container::ResolveAll() {
    std::vector<T*> all;
    auto found = _byContract.find(detail::ContractKey<T>());
    if (found == _byContract.end()) return all;
    // Creating an instance may add bindings; iterate over a copy of the indices.
    const std::vector<size_t> indices = found->second;
    all.reserve(indices.size());
    for (size_t index : indices) {
        if (T* instance = CastFrom<T>(index)) all.push_back(instance);
    }
    return all;
}

template <class T>
const std::vector<T*>& ResolvedList<T>::Get(Container& container) {
    if (!_resolved || _generation != container.Generation()) {
        // Taken first: instances created while resolving may add bindings, and a later ask must
        // see those.
        _generation = container.Generation();
        _items = container.ResolveAll<T>();
        _resolved = true;
    }
    return _items;
}

}  // namespace fl
