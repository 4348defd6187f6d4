/*
 * Creates, connects and destroys the objects a game is composed of. Bindings sit in one vector and
 * are referred to by index; contracts map to those indices, and a missing instance is made when
 * first asked for. FinishInstall runs the start-up stages once, while Tick and LateTick walk lists
 * resolved again only when the generation changes.
 */
#include "platform/container/Container.h"

#include <algorithm>

#include "platform/Runtime.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/Scene.h"

namespace fl {

Container::Container(Scene* scene) : _scene(scene) {}

Container::~Container() {
    // Reverse creation order: whatever took another instance in its constructor was made after it,
    // so it goes first and may still let go of what it holds.
    for (size_t i = _owned.size(); i-- > 0;) {
        Binding& binding = _bindings[_owned[i]];
        if (binding.instance && binding.destroy) binding.destroy(binding.instance);
        binding.instance = nullptr;
    }
}

size_t Container::AddBinding(Binding binding) {
    // An instance without a destroy function belongs to someone else and stays off the list; one
    // created later joins it in InstanceOf.
    const bool owned = binding.instance && binding.destroy;
    _bindings.push_back(std::move(binding));
    if (owned) _owned.push_back(_bindings.size() - 1);
    return _bindings.size() - 1;
}

void Container::AddContract(size_t index, const void* contract, Cast cast) {
    auto& casts = _bindings[index].casts;
    auto found = std::find_if(casts.begin(), casts.end(), [contract](const auto& each) { return each.first == contract; });
    if (found != casts.end()) {
        found->second = cast;
    } else {
        casts.emplace_back(contract, cast);
    }
    _byContract[contract].push_back(index);
    ++_generation;
}

void* Container::InstanceOf(size_t index) {
    if (_bindings[index].instance) return _bindings[index].instance;
    if (!_bindings[index].create) return nullptr;
    // If A takes B and B takes A, resolving A marks it, and B's request for A arrives here with
    // the mark still set.
    if (_bindings[index].creating) CompositionError("circular constructor dependency through " + _bindings[index].name);
    _bindings[index].creating = true;
    void* created = _bindings[index].create(*this);
    // Constructors may have added bindings, so look the entry up again.
    Binding& binding = _bindings[index];
    binding.creating = false;
    // Set before injection, so an injected object that refers back finds this instance instead of
    // creating a second. Constructor dependencies are already in the owned list by now, ahead of
    // this one.
    binding.instance = created;
    _owned.push_back(index);
    if (binding.inject) binding.inject(created, *this);
    return created;
}

void Container::CompositionError(const std::string& message) {
    Log::Error("Container: " + message);
    std::abort();
}

void Container::FinishInstall(const std::function<void()>& beforeInitialize) {
    if (_started) return;
    _started = true;
    // By index, because creating an instance may append bindings; eager ones among those are
    // reached by this same loop.
    for (size_t i = 0; i < _bindings.size(); ++i) {
        if (_bindings[i].eager) InstanceOf(i);
    }
    for (IPrefillable* pool : ResolveAll<IPrefillable>()) pool->Prefill();
    if (beforeInitialize) beforeInitialize();
    for (IInitializable* initializable : ResolveAll<IInitializable>()) initializable->Initialize();
}

void Container::Tick() {
    for (ITickable* tickable : _tickables.Get(*this)) tickable->Tick();
}

void Container::LateTick() {
    for (ILateTickable* tickable : _lateTickables.Get(*this)) tickable->LateTick();
}

Scene& Container::GetScene() {
    if (_scene) return *_scene;
    return Runtime::Current()->ActiveScene();
}

GameObject& Container::InstantiatePrefab(const GameObject& source, Transform* parent) {
    GameObject& copy = Instantiate(source, parent, parent ? nullptr : &GetScene());
    InjectTree(copy);
    return copy;
}

void Container::InjectTree(GameObject& root) {
    // An object's own components come first, so a parent is injected ahead of everything below it.
    for (const auto& component : root.Components()) component->Inject(*this);
    for (const auto& child : root.Children()) InjectTree(*child);
}

}  // namespace fl
