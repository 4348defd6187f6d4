/*
 * Builds the nodes of the scene tree, links them and compares their places in it. Ownership runs
 * downward through lists of unique_ptr, a parent's _children or the scene's _roots, while _parent,
 * _scene and _transform are plain pointers that have to be kept in step with those lists.
 */
#include "platform/scene/GameObject.h"

#include <algorithm>

#include "platform/scene/Scene.h"

namespace fl {

GameObject::GameObject(std::string name, Scene* scene) : _name(std::move(name)), _scene(scene) {
    // Linked by hand rather than through Attach, which makes it the first component. The raw
    // pointer stays valid when the list grows, as only the unique_ptr moves.
    auto transform = std::make_unique<Transform>();
    transform->_gameObject = this;
    _transform = transform.get();
    // Room for the transform and the few components most objects carry, grown once.
    _components.reserve(4);
    _components.push_back(std::move(transform));
}

GameObject::~GameObject() {
    // Children and components go before this object's own handles die (Object's destructor).
    _children.clear();
    _components.clear();
}

bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* node = this; node; node = node->_parent) {
        if (!node->_activeSelf) return false;
    }
    return true;
}

GameObject* GameObject::FindChild(std::string_view name) const {
    for (const auto& child : _children) {
        if (child->_name == name) return child.get();
    }
    return nullptr;
}

GameObject& GameObject::CreateChild(std::string name) {
    // The constructor is private, so make_unique can't reach it.
    auto child = std::unique_ptr<GameObject>(new GameObject(std::move(name), _scene));
    child->_parent = this;
    _children.push_back(std::move(child));
    return *_children.back();
}

namespace {

int Depth(const GameObject* node) {
    int depth = 0;
    for (; node->Parent(); node = node->Parent()) ++depth;
    return depth;
}

}  // namespace

bool GameObject::ComesBefore(const GameObject& other) const {
    if (this == &other || _scene != other._scene) return false;
    const GameObject* a = this;
    const GameObject* b = &other;
    int depthA = Depth(a);
    int depthB = Depth(b);
    // Brings the deeper node up to the other's level: with depths 4 and 2, it climbs two parents.
    for (; depthA > depthB; --depthA) a = a->_parent;
    for (; depthB > depthA; --depthB) b = b->_parent;
    // One is the other's ancestor: the ancestor comes first.
    if (a == b) return a != this;
    // Climbs in step until both are siblings, whose list order then decides. Two roots share a
    // null parent, so the loop ends there too.
    while (a->_parent != b->_parent) {
        a = a->_parent;
        b = b->_parent;
    }
    if (!a->_parent && !_scene) return false;
    const auto& siblings = a->_parent ? a->_parent->_children : _scene->_roots;
    for (const auto& sibling : siblings) {
        if (sibling.get() == a) return true;
        if (sibling.get() == b) return false;
    }
    return false;
}

Component& GameObject::Attach(std::unique_ptr<Component> component) {
    // A rectangle or canvas joining an object can resize the rectangles below it.
    LayoutRevision::BumpSize();
    component->_gameObject = this;
    _components.push_back(std::move(component));
    return *_components.back();
}

// The object must be in its parent's list, or in its scene's roots when it has no parent. _scene
// is left as it was.
std::unique_ptr<GameObject> GameObject::DetachFromOwner() {
    auto& siblings = _parent ? _parent->_children : _scene->_roots;
    auto found = std::find_if(siblings.begin(), siblings.end(),
                              [this](const std::unique_ptr<GameObject>& item) { return item.get() == this; });
    // Moved out before the erase, which would otherwise delete this object.
    std::unique_ptr<GameObject> owned = std::move(*found);
    siblings.erase(found);
    _parent = nullptr;
    return owned;
}

// Each node stores its own scene pointer, which CreateChild hands on and ComesBefore compares, so
// a subtree has to change as a whole.
void GameObject::SetSceneRecursive(Scene* scene) {
    _scene = scene;
    for (auto& child : _children) child->SetSceneRecursive(scene);
}

}  // namespace fl
