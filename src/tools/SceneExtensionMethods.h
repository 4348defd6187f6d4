#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/Instantiate.h"

namespace fl {

// Shortcuts views use to show and hide themselves, copy templates and destroy things safely.
// Missing targets are logged and ignored rather than followed.
namespace SceneExtensionMethods {

inline void Activate(GameObject* go) { go->SetActive(true); }
inline void Deactivate(GameObject* go) { go->SetActive(false); }

template <class T>
T* Activate(T* component) {
    component->GetGameObject()->SetActive(true);
    return component;
}
template <class T>
T* Deactivate(T* component) {
    component->GetGameObject()->SetActive(false);
    return component;
}
template <class T>
T* SetActive(T* component, bool active) {
    component->GetGameObject()->SetActive(active);
    return component;
}
// Active itself and under active parents.
template <class T>
bool IsActivate(const T* component) {
    return component->GetGameObject()->ActiveInHierarchy();
}
template <class T>
T* SetParent(T* behaviour, Transform* parent, bool worldPositionStays) {
    behaviour->GetTransform().SetParent(parent, worldPositionStays);
    return behaviour;
}

// A copy of `source` under `parent` (none: beside the source), placed by its local pose, with the
// active flag set as asked and, when `name` is given, that name.
GameObject* Copy(const GameObject* source, Transform* parent, std::string_view name, bool activate);

template <class T>
T* Copy(const T* source, Transform* parent, std::string_view name, bool activate) {
    if (!source) {
        Copy(static_cast<const GameObject*>(nullptr), parent, name, activate);
        return nullptr;
    }
    GameObject* copy = Copy(source->GetGameObject(), parent, name, activate);
    return copy ? copy->template GetComponent<T>() : nullptr;
}

// Outside play: at once. In play: after `delay` seconds, or at the end of the frame for 0 or less.
void Destroy(GameObject* go, float delay = 0.f);
void DestroyComponent(Component* component, float delay = 0.f);

template <class T>
void Destroy(GameObject* go, float delay = 0.f) {
    if (!go) {
        Destroy(static_cast<GameObject*>(nullptr), delay);
        return;
    }
    DestroyComponent(go->GetComponent<T>(), delay);
}

void LogNullComponent();

template <class T>
void DestroyGO(T* component, float delay = 0.f) {
    if (!component) {
        LogNullComponent();
        return;
    }
    Destroy(component->GetGameObject(), delay);
}

std::vector<GameObject*> GetChilds(const GameObject* gameObject);

inline bool IsNullOrEmpty(const std::string* str) { return !str || str->empty(); }
inline bool IsNullOrEmpty(std::string_view str) { return str.empty(); }

}  // namespace SceneExtensionMethods
}  // namespace fl
