/*
 * Copies, destroys and lists scene objects, turning a null argument into a log line or an empty
 * result. Both destroy calls ask Playing() first: outside play the object goes at once, in play it
 * is handed to the platform's delayed destroy.
 */
#include "tools/SceneExtensionMethods.h"

#include "platform/Runtime.h"
#include "platform/io/Log.h"
#include "platform/scene/Destroy.h"
#include "platform/scene/Scene.h"

namespace fl::SceneExtensionMethods {
namespace {

// No runtime counts as not playing, so destruction is then immediate.
bool Playing() {
    const Runtime* runtime = Runtime::Current();
    return runtime && runtime->IsPlaying();
}

bool IsStoredAsset(const GameObject* go) { return go && go->GetScene() && go->GetScene()->IsAssetStore(); }

}  // namespace

GameObject* Copy(const GameObject* source, Transform* parent, std::string_view name, bool activate) {
    if (!source) {
        Log::Error("Null template");
        return nullptr;
    }
    // The copy becomes a sibling of the source; a source without a parent leaves `parent` null.
    if (!parent && source->Parent()) parent = &source->Parent()->GetTransform();
    // A root (a template, say) is copied into the running scene, never into the template store.
    GameObject& copy = Instantiate(*source, parent);
    copy.SetActive(activate);
    if (!name.empty()) copy.SetName(std::string(name));
    return &copy;
}

void Destroy(GameObject* go, float delay) {
    if (!go) {
        Log::Error("Can't destroy null obj");
        return;
    }
    if (!Playing()) {
        DestroyImmediate(go);
        return;
    }
    // The fl:: prefix picks the platform's function; unqualified, the call would find this one and
    // recurse. A delay of -1 becomes 0.
    fl::Destroy(go, delay > 0.f ? delay : 0.f);
}

void DestroyComponent(Component* component, float delay) {
    if (!component) {
        Log::Error("Can't destroy null obj");
        return;
    }
    if (!Playing()) {
        // A stored template keeps its components while it is being edited.
        if (!IsStoredAsset(component->GetGameObject())) DestroyImmediate(component);
        return;
    }
    fl::Destroy(component, delay > 0.f ? delay : 0.f);
}

void LogNullComponent() { Log::Error("Can't destroy null component"); }

std::vector<GameObject*> GetChilds(const GameObject* gameObject) {
    std::vector<GameObject*> children;
    if (!gameObject) return children;
    children.reserve(gameObject->Children().size());
    // Direct children only, as non-owning pointers. The vector is a snapshot, so a caller can
    // destroy children while looping over it.
    for (const auto& child : gameObject->Children()) children.push_back(child.get());
    return children;
}

}  // namespace fl::SceneExtensionMethods
