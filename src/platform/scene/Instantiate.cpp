#include "platform/scene/Instantiate.h"

#include <unordered_map>

#include "platform/Runtime.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/Scene.h"

namespace fl {
namespace {

using CloneMap = std::unordered_map<const Object*, Object*>;

// Re-points references that lead into the copied tree at their copies.
class RemapVisitor final : public FieldVisitorBase {
public:
    explicit RemapVisitor(const CloneMap& map) : _map(map) {}
    void Reference(const char*, RefSlot& slot) override {
        Object* target = slot.Target();
        if (!target) return;
        auto found = _map.find(target);
        if (found != _map.end()) slot.AssignFrom(found->second);
    }
    void List(const char*, ListSlot& slot) override {
        for (size_t i = 0; i < slot.Size(); ++i) slot.VisitElement(*this, i);
    }
    void Record(const char*, RecordSlot& slot) override { slot.VisitFields(*this); }

private:
    const CloneMap& _map;
};

void CopyInto(const GameObject& source, GameObject& copy, CloneMap& map, std::vector<Component*>& clones) {
    copy.SetActive(source.ActiveSelf());
    copy.SetLayer(source.Layer());
    Transform& from = source.GetTransform();
    Transform& to = copy.GetTransform();
    to.SetLocalPosition(from.LocalPosition());
    to.SetLocalRotation(from.LocalRotation());
    to.SetLocalScale(from.LocalScale());
    map.emplace(&source, &copy);
    map.emplace(&from, &to);
    for (const auto& component : source.Components()) {
        if (component.get() == &from) continue;
        Component& clone = copy.Attach(component->CloneComponent());
        map.emplace(component.get(), &clone);
        clones.push_back(&clone);
    }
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
    CloneMap map;
    std::vector<Component*> clones;
    CopyInto(source, *root, map, clones);
    RemapVisitor remap(map);
    for (Component* clone : clones) clone->Fields(remap);
    return *root;
}

}  // namespace fl
