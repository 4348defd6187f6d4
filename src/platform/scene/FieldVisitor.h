#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/scene/EnumNames.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace fl {

class GameObject;
class Component;

// Type-erased access to one Ref<T> field.
class RefSlot {
public:
    virtual ~RefSlot() = default;
    virtual Object* Target() const = 0;
    // Points the field at `target` when it is (or, for an object, carries) something of the field's
    // type; `componentType` picks a component by document name. Returns false on a type mismatch.
    virtual bool AssignFrom(Object* target, std::string_view componentType = {}) = 0;
    // Points the field at `copy`, a copy of its current target and so of the very same type (how a
    // clone's references into its own tree are remapped): no search, and no cast to check.
    virtual void AssignCopy(Object* copy) = 0;
    virtual void Clear() = 0;
    virtual const char* ExpectedType() const = 0;
    virtual std::unique_ptr<RefSlot> Clone() const = 0;
};

class FieldVisitor;

// Type-erased access to a std::vector field.
class ListSlot {
public:
    virtual ~ListSlot() = default;
    virtual size_t Size() const = 0;
    virtual void Resize(size_t size) = 0;
    virtual void VisitElement(FieldVisitor& visitor, size_t index) = 0;
};

// Type-erased access to a nested record (any type with a Fields(FieldVisitor&) member).
class RecordSlot {
public:
    virtual ~RecordSlot() = default;
    virtual void VisitFields(FieldVisitor& visitor) = 0;
};

// Walks the authored fields of a component or record. One Fields() list per type serves cloning,
// document loading and dumping. Element visits pass a null name.
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    virtual void Bool(const char* name, bool& value) = 0;
    virtual void Int(const char* name, int& value) = 0;
    virtual void Int64(const char* name, int64_t& value) = 0;
    virtual void Float(const char* name, float& value) = 0;
    virtual void Double(const char* name, double& value) = 0;
    virtual void String(const char* name, std::string& value) = 0;
    virtual void Vec2(const char* name, Vector2& value) = 0;
    virtual void Vec3(const char* name, Vector3& value) = 0;
    virtual void Quat(const char* name, Quaternion& value) = 0;
    virtual void Rgba(const char* name, Color& value) = 0;
    virtual void Enum(const char* name, int& value, std::span<const EnumEntry> names) = 0;
    virtual void Reference(const char* name, RefSlot& slot) = 0;
    virtual void List(const char* name, ListSlot& slot) = 0;
    virtual void Record(const char* name, RecordSlot& slot) = 0;

    // visitor("_speed", _speed): dispatches on the field's type.
    template <class T>
    void operator()(const char* name, T& value);
};

// A visitor that passes over every field; derive from it and override only the kinds you need.
class FieldVisitorBase : public FieldVisitor {
public:
    void Bool(const char*, bool&) override {}
    void Int(const char*, int&) override {}
    void Int64(const char*, int64_t&) override {}
    void Float(const char*, float&) override {}
    void Double(const char*, double&) override {}
    void String(const char*, std::string&) override {}
    void Vec2(const char*, Vector2&) override {}
    void Vec3(const char*, Vector3&) override {}
    void Quat(const char*, Quaternion&) override {}
    void Rgba(const char*, Color&) override {}
    void Enum(const char*, int&, std::span<const EnumEntry>) override {}
    void Reference(const char*, RefSlot&) override {}
    void List(const char*, ListSlot&) override {}
    void Record(const char*, RecordSlot&) override {}
};

template <class T>
void VisitField(FieldVisitor& visitor, const char* name, T& value);

namespace detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
    using Element = T;
};

template <class T>
class RefSlotOf final : public RefSlot {
public:
    explicit RefSlotOf(Ref<T>& field) : _field(field) {}
    Object* Target() const override { return _field.Target(); }
    bool AssignFrom(Object* target, std::string_view componentType) override;
    void AssignCopy(Object* copy) override {
        if constexpr (std::is_base_of_v<Object, T>) {
            _field = static_cast<T*>(copy);
        } else {
            _field = dynamic_cast<T*>(copy);
        }
    }
    void Clear() override { _field.Reset(); }
    const char* ExpectedType() const override { return typeid(T).name(); }
    std::unique_ptr<RefSlot> Clone() const override { return std::make_unique<RefSlotOf>(_field); }

private:
    Ref<T>& _field;
};

template <class T>
class ListSlotOf final : public ListSlot {
public:
    explicit ListSlotOf(std::vector<T>& list) : _list(list) {}
    size_t Size() const override { return _list.size(); }
    void Resize(size_t size) override { _list.resize(size); }
    void VisitElement(FieldVisitor& visitor, size_t index) override {
        if constexpr (std::is_same_v<T, bool>) {
            bool value = _list[index];
            VisitField(visitor, nullptr, value);
            _list[index] = value;
        } else {
            VisitField(visitor, nullptr, _list[index]);
        }
    }

private:
    std::vector<T>& _list;
};

template <class T>
class RecordSlotOf final : public RecordSlot {
public:
    explicit RecordSlotOf(T& record) : _record(record) {}
    void VisitFields(FieldVisitor& visitor) override { _record.Fields(visitor); }

private:
    T& _record;
};

template <class>
inline constexpr bool ALWAYS_FALSE = false;

template <class T>
bool RefSlotOf<T>::AssignFrom(Object* target, std::string_view componentType) {
    if (!target) {
        _field.Reset();
        return true;
    }
    // The object a target is or sits on; asked only when the target itself is not what is wanted.
    const auto objectOf = [target]() -> GameObject* {
        if (auto* asObject = dynamic_cast<GameObject*>(target)) return asObject;
        auto* asComponent = dynamic_cast<Component*>(target);
        return asComponent ? asComponent->GetGameObject() : nullptr;
    };
    if constexpr (std::is_same_v<T, GameObject>) {
        GameObject* object = objectOf();
        _field = object;
        return object != nullptr;
    } else {
        if (componentType.empty()) {
            if (auto* direct = dynamic_cast<T*>(target)) {
                _field = direct;
                return true;
            }
        }
        GameObject* object = objectOf();
        if (!object) return false;
        for (const auto& component : object->Components()) {
            if (!componentType.empty() && componentType != component->TypeName()) continue;
            if (auto* match = dynamic_cast<T*>(component.get())) {
                _field = match;
                return true;
            }
        }
        return false;
    }
}

}  // namespace detail

template <class T>
void VisitField(FieldVisitor& visitor, const char* name, T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        visitor.Bool(name, value);
    } else if constexpr (std::is_same_v<T, int>) {
        visitor.Int(name, value);
    } else if constexpr (std::is_same_v<T, int64_t>) {
        visitor.Int64(name, value);
    } else if constexpr (std::is_same_v<T, float>) {
        visitor.Float(name, value);
    } else if constexpr (std::is_same_v<T, double>) {
        visitor.Double(name, value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        visitor.String(name, value);
    } else if constexpr (std::is_same_v<T, Vector2>) {
        visitor.Vec2(name, value);
    } else if constexpr (std::is_same_v<T, Vector3>) {
        visitor.Vec3(name, value);
    } else if constexpr (std::is_same_v<T, Quaternion>) {
        visitor.Quat(name, value);
    } else if constexpr (std::is_same_v<T, Color>) {
        visitor.Rgba(name, value);
    } else if constexpr (std::is_enum_v<T>) {
        int raw = static_cast<int>(value);
        visitor.Enum(name, raw, EnumNames<T>::Entries());
        value = static_cast<T>(raw);
    } else if constexpr (IsRef<T>::value) {
        detail::RefSlotOf<std::remove_pointer_t<decltype(value.Get())>> slot(value);
        visitor.Reference(name, slot);
    } else if constexpr (detail::IsVector<T>::value) {
        detail::ListSlotOf<typename detail::IsVector<T>::Element> slot(value);
        visitor.List(name, slot);
    } else if constexpr (requires(FieldVisitor& v) { value.Fields(v); }) {
        detail::RecordSlotOf<T> slot(value);
        visitor.Record(name, slot);
    } else {
        static_assert(detail::ALWAYS_FALSE<T>, "field type has no visitor");
    }
}

template <class T>
void FieldVisitor::operator()(const char* name, T& value) {
    VisitField(*this, name, value);
}

}  // namespace fl
