/*
 * Keeps the list of root objects, tears it down from the back, and finds an object by passing what
 * follows the first slash to the matching root's Transform.
 */
#include "platform/scene/Scene.h"

#include "platform/scene/Destroy.h"

namespace fl {

Scene::Scene(std::string name) : _name(std::move(name)) {}

Scene::~Scene() { Clear(); }

GameObject& Scene::CreateObject(std::string name) {
    _roots.push_back(std::unique_ptr<GameObject>(new GameObject(std::move(name), this)));
    return *_roots.back();
}

GameObject* Scene::Find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& root : _roots) {
        if (root->Name() != head) continue;
        // Only the first root of that name is tried: a child held by a second root of the same
        // name is not found.
        if (slash == std::string_view::npos) return root.get();
        Transform* found = root->GetTransform().Find(path.substr(slash + 1));
        return found ? found->GetGameObject() : nullptr;
    }
    return nullptr;
}

void Scene::Clear() {
    // Last root first, so OnDestroy handlers that look at earlier roots still find them.
    while (!_roots.empty()) DestroyImmediate(_roots.back().get());
}

}  // namespace fl
