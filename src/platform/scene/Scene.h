#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/GameObject.h"

namespace fl {

// Owns root objects. The game scene is one; the template catalogue keeps its own, never ticked.
class Scene {
public:
    explicit Scene(std::string name = "Scene");
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return _name; }
    // Stored assets (the template catalogue) rather than a running scene.
    bool IsAssetStore() const { return _assetStore; }
    void SetAssetStore(bool assetStore) { _assetStore = assetStore; }
    GameObject& CreateObject(std::string name);
    const GameObject::ObjectList& Roots() const { return _roots; }
    // Object by a '/'-separated path of names starting at a root; none when missing.
    GameObject* Find(std::string_view path) const;
    // Destroys every root at once, running OnDestroy first.
    void Clear();

    template <class T>
    T* FindComponent(bool includeInactive = false) const {
        for (const auto& root : _roots) {
            if (auto* found = root->GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }

private:
    friend class GameObject;
    friend class Transform;
    friend struct HierarchyAccess;
    std::string _name;
    bool _assetStore = false;
    GameObject::ObjectList _roots;
};

}  // namespace fl
