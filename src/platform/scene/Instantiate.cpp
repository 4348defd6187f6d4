#include "platform/scene/Instantiate.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/Runtime.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/Scene.h"

namespace fl {
namespace {

// Originals and their copies in one open-addressed table, sized for the whole tree up front: one
// block rather than a node per object, which a copy of hundreds of objects feels, and neither a
// sort nor a search by halves for the references that look a copy up.
class CloneMap {
public:
    void Reserve(size_t count) {
        size_t capacity = 16;
        while (capacity < 2 * count) capacity *= 2;
        _slots.assign(capacity, {nullptr, nullptr});
        _mask = capacity - 1;
    }
    // Every original is added once, and the table always has room: Reserve counted them all.
    void Add(const Object* original, Object* copy) {
        size_t at = SlotOf(original);
        while (_slots[at].first) at = (at + 1) & _mask;
        _slots[at] = {original, copy};
    }
    Object* Find(const Object* original) const {
        for (size_t at = SlotOf(original);; at = (at + 1) & _mask) {
            const auto& slot = _slots[at];
            if (slot.first == original) return slot.second;
            if (!slot.first) return nullptr;
        }
    }

private:
    size_t SlotOf(const Object* original) const {
        // Objects sit at least 8 bytes apart; a multiplicative hash spreads their addresses.
        const auto address = reinterpret_cast<std::uintptr_t>(original) >> 3;
        return static_cast<size_t>((address * 0x9E3779B97F4A7C15ull) >> 32) & _mask;
    }

    std::vector<std::pair<const Object*, Object*>> _slots;
    size_t _mask = 0;
};

// Re-points references that lead into the copied tree at their copies.
class RemapVisitor final : public FieldVisitorBase {
public:
    explicit RemapVisitor(const CloneMap& map) : _map(map) {}
    void Reference(const char*, RefSlot& slot) override {
        Object* target = slot.Target();
        if (!target) return;
        if (Object* copy = _map.Find(target)) slot.AssignCopy(copy);
    }
    void List(const char*, ListSlot& slot) override {
        for (size_t i = 0; i < slot.Size(); ++i) slot.VisitElement(*this, i);
    }
    void Record(const char*, RecordSlot& slot) override { slot.VisitFields(*this); }

private:
    const CloneMap& _map;
};

struct TreeSize {
    size_t objects = 0;
    size_t components = 0;  // transforms included
};

TreeSize SizeOf(const GameObject& root) {
    TreeSize size{1, root.Components().size()};
    for (const auto& child : root.Children()) {
        const TreeSize below = SizeOf(*child);
        size.objects += below.objects;
        size.components += below.components;
    }
    return size;
}

void CopyInto(const GameObject& source, GameObject& copy, CloneMap& map, std::vector<Component*>& clones) {
    copy.SetActive(source.ActiveSelf());
    copy.SetLayer(source.Layer());
    Transform& from = source.GetTransform();
    Transform& to = copy.GetTransform();
    to.SetLocalPosition(from.LocalPosition());
    to.SetLocalRotation(from.LocalRotation());
    to.SetLocalScale(from.LocalScale());
    map.Add(&source, &copy);
    map.Add(&from, &to);
    copy.ReserveComponents(source.Components().size());
    for (const auto& component : source.Components()) {
        if (component.get() == &from) continue;
        Component& clone = copy.Attach(component->CloneComponent());
        map.Add(component.get(), &clone);
        clones.push_back(&clone);
    }
    copy.ReserveChildren(source.Children().size());
    for (const auto& child : source.Children()) {
        CopyInto(*child, copy.CreateChild(child->Name()), map, clones);
    }
}

// Without a runtime (tools, plain tests) copies land in a scene of their own rather than nowhere.
Scene* DefaultScene() {
    if (Runtime* runtime = Runtime::Current()) return &runtime->ActiveScene();
    static Scene detached("Detached");
    return &detached;
}

}  // namespace

GameObject& Instantiate(const GameObject& source, Transform* parent, Scene* scene) {
    GameObject* root = nullptr;
    if (parent) {
        root = &parent->GetGameObject()->CreateChild(source.Name() + "(Clone)");
    } else {
        Scene* target = scene ? scene : DefaultScene();
        root = &target->CreateObject(source.Name() + "(Clone)");
    }
    // Sized up front: the lists would otherwise grow a step at a time for every copy.
    const TreeSize size = SizeOf(source);
    CloneMap map;
    map.Reserve(size.objects + size.components);
    std::vector<Component*> clones;
    clones.reserve(size.components - size.objects);
    CopyInto(source, *root, map, clones);
    RemapVisitor remap(map);
    for (Component* clone : clones) clone->Fields(remap);
    return *root;
}

}  // namespace fl
