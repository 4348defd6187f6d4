#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/container/Container.h"
#include "platform/container/ContainerInterfaces.h"
#include "platform/io/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"

namespace fl {

// Pool of component instances made from one template. Filled to its initial size when the
// container starts; idle instances sit deactivated under a group object of the given name.
// Spawn activates an idle instance (instantiating a new one when none is idle) and calls its
// Reset(); Despawn deactivates it and puts it back under the group object. Its bookkeeping has
// room for every instance made, so handing out and taking back allocate nothing.
template <class T>
class ComponentPool final : public IPrefillable {
public:
    using TemplateProvider = std::function<const T*()>;

    ComponentPool(Container& container, TemplateProvider provider, size_t initialSize, std::string groupName)
        : _container(container), _provider(std::move(provider)), _initialSize(initialSize),
          _groupName(std::move(groupName)) {}

    void Prefill() override {
        if (!EnsureGroup()) return;
        _idle.reserve(_initialSize);
        _out.reserve(_initialSize);
        while (_idle.size() < _initialSize) {
            T* item = Create();
            if (!item) return;
            _idle.push_back(item);
        }
    }

    // None when the pool has no template to make instances from.
    T* Spawn(Transform* parent = nullptr) {
        T* item = nullptr;
        while (!item && !_idle.empty()) {
            item = _idle.back().Get();  // idle items destroyed by someone else are dropped
            _idle.pop_back();
        }
        if (!item) item = Create();
        if (!item) return nullptr;
        // Items destroyed while out (with their level) are forgotten, so a new object at a freed
        // address is never taken for one of them.
        std::erase_if(_out, [](const Ref<T>& out) { return !out.Get(); });
        _out.emplace_back(item);
        if (parent) item->GetTransform().SetParent(parent, false);
        item->GetGameObject()->SetActive(true);
        if constexpr (requires(T& t) { t.Reset(); }) item->Reset();
        return item;
    }

    bool Despawn(T* item) {
        if (!item) return false;
        const auto found = std::find(_out.begin(), _out.end(), item);
        if (found == _out.end()) {
            Log::Error("ComponentPool " + _groupName + ": instance returned that is not out of this pool");
            return false;
        }
        _out.erase(found);
        item->GetGameObject()->SetActive(false);
        if (EnsureGroup()) item->GetTransform().SetParent(&_group->GetTransform(), false);
        _idle.push_back(item);
        return true;
    }

    size_t NumInactive() const {
        return static_cast<size_t>(std::count_if(_idle.begin(), _idle.end(), [](const Ref<T>& idle) { return idle.Get(); }));
    }
    size_t NumCreated() const { return _created; }
    size_t NumLive() const override { return NumInactive() + NumOut(); }
    size_t NumOut() const override {
        return static_cast<size_t>(
            std::count_if(_out.begin(), _out.end(), [](const Ref<T>& out) { return out.Get(); }));
    }
    GameObject* Group() const { return _group.Get(); }

    // Makes instances until `count` live ones are idle (replacing those gone with a level), so that
    // the next `count` hand-outs instantiate nothing. The new ones are handed out after the idle
    // ones there were. Without a template it leaves the pool as it is: Spawn reports that.
    void Refill(size_t count) {
        std::erase_if(_idle, [](const Ref<T>& idle) { return !idle.Get(); });
        if (_idle.size() >= count || !_provider || !_provider()) return;
        std::vector<Ref<T>> made;
        while (_idle.size() + made.size() < count) {
            T* item = Create();
            if (!item) break;
            made.emplace_back(item);
        }
        _idle.insert(_idle.begin(), made.rbegin(), made.rend());
    }

    // Calls `visit` on the next `count` instances Spawn would hand out, in that order (the idle
    // ones, the last returned first); on fewer when fewer are idle.
    template <class Visit>
    void ForEachNext(size_t count, Visit&& visit) const {
        for (auto idle = _idle.rbegin(); idle != _idle.rend() && count > 0; ++idle) {
            if (T* item = idle->Get()) {
                visit(*item);
                --count;
            }
        }
    }

private:
    bool EnsureGroup() {
        if (!_group) _group = &_container.GetScene().CreateObject(_groupName);
        return true;
    }

    T* Create() {
        const T* source = _provider ? _provider() : nullptr;
        if (!source) {
            if (!_reportedMissing) Log::Error("ComponentPool " + _groupName + ": no template to instantiate");
            _reportedMissing = true;
            return nullptr;
        }
        EnsureGroup();
        GameObject& copy = _container.InstantiatePrefab(*source->GetGameObject(), &_group->GetTransform());
        copy.SetActive(false);
        ++_created;
        // Room for all of them idle or all out at once.
        _idle.reserve(_created);
        _out.reserve(_created);
        return MatchIn(*source, copy);
    }

    // The copy's component that stands where `source` stands on the template.
    static T* MatchIn(const T& source, GameObject& copy) {
        const auto& from = source.GetGameObject()->Components();
        const auto& to = copy.Components();
        for (size_t i = 0; i < from.size() && i < to.size(); ++i) {
            if (from[i].get() == &source) return static_cast<T*>(to[i].get());
        }
        return copy.GetComponent<T>();
    }

    Container& _container;
    TemplateProvider _provider;
    size_t _initialSize;
    std::string _groupName;
    Ref<GameObject> _group;
    std::vector<Ref<T>> _idle;
    // Handed out, in no order; an entry reads as none once its instance is destroyed, so a new
    // object at a freed address is never taken for one of them.
    std::vector<Ref<T>> _out;
    size_t _created = 0;
    bool _reportedMissing = false;
};

// Binds a component pool; the provider is asked for the template each time an instance is made.
template <class T>
ComponentPool<T>& BindComponentPool(Container& container, typename ComponentPool<T>::TemplateProvider provider,
                                    size_t initialSize, std::string groupName) {
    auto pool = std::make_unique<ComponentPool<T>>(container, std::move(provider), initialSize, std::move(groupName));
    ComponentPool<T>& result = *pool;
    container.BindOwned(std::move(pool)).template WithInterfaces<IPrefillable>();
    return result;
}

}  // namespace fl
