#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>
#include <typeinfo>

#include "platform/scene/ComponentCastCache.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/LayoutRevision.h"
#include "platform/scene/Object.h"

namespace fl {

class GameObject;
class Transform;
class FieldVisitor;
class Container;

// Something attached to a scene object. Concrete components declare FL_COMPONENT(Type), which
// names the type for documents and registers it so templates can be loaded and cloned.
class Component : public Object {
public:
    Component() { LayoutRevision::BumpSize(); }
    // A copy belongs to no object until it is attached.
    Component(const Component& other) : Object(other), _enabled(other._enabled) { LayoutRevision::BumpSize(); }
    Component& operator=(const Component&) = delete;
    ~Component() override { LayoutRevision::BumpSize(); }

    GameObject* GetGameObject() const { return _gameObject; }
    Transform& GetTransform() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled) {
        if (enabled != _enabled) LayoutRevision::Bump();
        _enabled = enabled;
    }

    // Same lookups as on the scene object that carries this component.
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;

    virtual const char* TypeName() const = 0;
    // One address per concrete component class: what the lookups below compare when the class
    // they look for is final, instead of a dynamic_cast.
    virtual const void* ExactTypeTag() const = 0;
    virtual std::unique_ptr<Component> CloneComponent() const = 0;

    // Authored fields, listed once for cloning, loading and dumping.
    virtual void Fields(FieldVisitor&) {}
    // Called for every component of an object the container instantiates.
    virtual void Inject(Container&) {}
    // The authoring check: run once on every component of a template after its catalogue has
    // loaded, to bring derived state in line with the authored fields.
    virtual void OnValidate() {}
    // Runs right before the component is removed, while everything is still readable.
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    GameObject* _gameObject = nullptr;
    bool _enabled = true;
};

// The component as a T, or none: a dynamic_cast, made a pointer compare where T is a final
// component class with a tag of its own (a class nothing derives from is matched exactly), and
// otherwise answered from what the same cast gave for the component's class before.
template <class T>
T* ComponentCast(Component* component) {
    if constexpr (std::is_final_v<T> && requires { typename T::SelfType; }) {
        if constexpr (std::is_same_v<std::remove_const_t<T>, typename T::SelfType>) {
            return component->ExactTypeTag() == T::TypeTag() ? static_cast<T*>(component) : nullptr;
        }
    }
    if (!component) return nullptr;
    const Component& each = *component;
    const std::type_info* type = &typeid(each);
    const void* target = detail::CastTarget<std::remove_const_t<T>>();
    std::ptrdiff_t offset = 0;
    if (ComponentCastCache::Find(target, type, offset)) {
        if (offset == ComponentCastCache::NO) return nullptr;
        return reinterpret_cast<T*>(reinterpret_cast<char*>(component) + offset);
    }
    T* cast = dynamic_cast<T*>(component);
    const char* start = reinterpret_cast<const char*>(component);
    ComponentCastCache::Remember(target, type, cast ? reinterpret_cast<const char*>(cast) - start : ComponentCastCache::NO);
    return cast;
}

}  // namespace fl

// Declares a concrete component type: its document name, its clone, and its registration.
#define FL_COMPONENT(Type)                                                                     \
public:                                                                                        \
    using SelfType = Type;                                                                     \
    static constexpr const char* TYPE_NAME = #Type;                                            \
    const char* TypeName() const override { return TYPE_NAME; }                                \
    static const void* TypeTag() {                                                             \
        static const char tag = 0;                                                             \
        return &tag;                                                                           \
    }                                                                                          \
    const void* ExactTypeTag() const override { return TypeTag(); }                            \
    std::unique_ptr<::fl::Component> CloneComponent() const override {                         \
        return std::make_unique<Type>(*this);                                                  \
    }                                                                                          \
                                                                                               \
private:                                                                                       \
    static inline const bool _flRegistered = ::fl::RegisterComponentType<Type>(#Type);        \
                                                                                               \
public:
