#pragma once

#include "platform/scene/GameObject.h"

namespace fl {

class Scene;

// Deep copy of `source` and its subtree under `parent` (none: a root of `scene`, or of the current
// runtime's scene). The copy keeps its local pose relative to the new parent; the root is named
// "<name>(Clone)". Component values are copied; references into the copied tree point at the
// copies, references outside it stay as they were.
GameObject& Instantiate(const GameObject& source, Transform* parent = nullptr, Scene* scene = nullptr);

// Typed shortcut: instantiates the object carrying `source` and returns the matching component.
template <class T>
T& Instantiate(const T& source, Transform* parent = nullptr) {
    const GameObject& original = *source.GetGameObject();
    GameObject& copy = Instantiate(original, parent);
    const auto& from = original.Components();
    const auto& to = copy.Components();
    for (size_t i = 0; i < from.size(); ++i) {
        if (from[i].get() == &source) return static_cast<T&>(*to[i]);
    }
    return *copy.GetComponent<T>();
}

}  // namespace fl
