#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/LayoutRevision.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"

namespace fl {

class Scene;

// A named node of a scene: owns its components (the transform first) and its children.
class GameObject final : public Object {
public:
    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    bool ActiveSelf() const { return _activeSelf; }
    // Active itself and every parent up the chain.
    bool ActiveInHierarchy() const;
    void SetActive(bool active) {
        if (active != _activeSelf) LayoutRevision::Bump();
        _activeSelf = active;
    }
    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }

    Transform& GetTransform() const { return *_transform; }
    Scene* GetScene() const { return _scene; }
    GameObject* Parent() const { return _parent; }
    // A scene's roots and an object's children.
    using ObjectList = std::vector<std::unique_ptr<GameObject>, ObjectHeapAllocator<std::unique_ptr<GameObject>>>;
    const ObjectList& Children() const { return _children; }
    // First direct child with that name, in hierarchy order.
    GameObject* FindChild(std::string_view name) const;
    GameObject& CreateChild(std::string name);
    // Room for that many children or components in all, for builders that know the count.
    void ReserveChildren(size_t count) { _children.reserve(count); }
    void ReserveComponents(size_t count) { _components.reserve(count); }
    // True when this object comes before `other` in a depth-first walk of their scene in
    // hierarchy order (a parent before its children). Objects of different scenes: false.
    bool ComesBefore(const GameObject& other) const;

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_same_v<typename T::SelfType, T>, "component type lacks FL_COMPONENT");
        static_assert(!std::is_same_v<T, Transform>, "every object has exactly one transform");
        return static_cast<T&>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    // Attaches an already built component (documents and clones build them by name).
    Component& Attach(std::unique_ptr<Component> component);
    using ComponentList = std::vector<std::unique_ptr<Component>, ObjectHeapAllocator<std::unique_ptr<Component>>>;
    const ComponentList& Components() const { return _components; }

    // First component that is a T (derived classes and interfaces included), in attach order.
    template <class T>
    T* GetComponent() const {
        for (const auto& component : _components) {
            if (auto* found = ComponentCast<T>(component.get())) return found;
        }
        return nullptr;
    }
    // First component whose class is exactly T.
    template <class T>
    T* GetComponentExact() const {
        for (const auto& component : _components) {
            const Component& each = *component;
            if (typeid(each) == typeid(T)) return static_cast<T*>(component.get());
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        CollectOn(found);
        return found;
    }
    // Depth-first in hierarchy order, this object first. Without includeInactive, objects that
    // are not active in the hierarchy (and so their whole subtrees) are skipped.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        return FindInTree<T>(includeInactive);
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        if (includeInactive || ActiveInHierarchy()) CollectInTree(found, includeInactive);
        return found;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* node = this; node; node = node->_parent) {
            if (auto* found = node->GetComponent<T>()) return found;
        }
        return nullptr;
    }

private:
    friend class Scene;
    friend class Transform;
    friend class DestroyQueue;
    friend struct HierarchyAccess;

    GameObject(std::string name, Scene* scene);

    template <class T>
    void CollectOn(std::vector<T*>& found) const {
        for (const auto& component : _components) {
            if (auto* match = ComponentCast<T>(component.get())) found.push_back(match);
        }
    }
    template <class T>
    T* FindInTree(bool includeInactive) const {
        if (auto* found = GetComponent<T>()) return found;
        for (const auto& child : _children) {
            if (!includeInactive && !child->_activeSelf) continue;
            if (auto* found = child->FindInTree<T>(includeInactive)) return found;
        }
        return nullptr;
    }
    template <class T>
    void CollectInTree(std::vector<T*>& found, bool includeInactive) const {
        CollectOn(found);
        for (const auto& child : _children) {
            if (includeInactive || child->_activeSelf) child->CollectInTree(found, includeInactive);
        }
    }

    // Hierarchy plumbing shared by Transform and Scene.
    std::unique_ptr<GameObject> DetachFromOwner();
    void SetSceneRecursive(Scene* scene);

    std::string _name;
    bool _activeSelf = true;
    int _layer = 0;
    Scene* _scene = nullptr;
    GameObject* _parent = nullptr;
    Transform* _transform = nullptr;
    ComponentList _components;
    ObjectList _children;
};

inline Transform& Component::GetTransform() const { return _gameObject->GetTransform(); }

template <class T>
T* Component::GetComponent() const {
    return _gameObject ? _gameObject->GetComponent<T>() : nullptr;
}

template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject ? _gameObject->GetComponentInChildren<T>(includeInactive) : nullptr;
}

}  // namespace fl
