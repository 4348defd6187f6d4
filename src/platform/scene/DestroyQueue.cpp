/*
 * Takes objects and components out of the hierarchy, either at once or from a list of pending
 * requests worked off at the end of a frame. Both routes meet in DestroyNow, which picks the path
 * for an object or a component. OnDestroy runs first, then ownership leaves the parent's, scene's
 * or object's list, handles are killed and the memory goes. Life tokens are checked again after
 * handlers, since a handler may already have destroyed the target.
 */
#include "platform/scene/DestroyQueue.h"

#include <algorithm>

#include "platform/Runtime.h"
#include "platform/io/Log.h"
#include "platform/scene/Destroy.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace fl {
namespace {

// Delays are counted down in float frame steps; 0.5 s of 0.1 s frames must not miss by a rounding.
constexpr float DUE_TOLERANCE = 1e-5f;

// Parents are listed before their children, so index 0 is the root; DestroyObjectNow relies on
// that.
void CollectTree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (const auto& child : root.Children()) CollectTree(*child, out);
}

}  // namespace

void DestroyQueue::Schedule(Object& target, float delaySeconds) {
    target._destroyRequested = true;
    _pending.push_back({target.Life(), delaySeconds});
}

void DestroyQueue::EndOfFrame(float deltaTime) {
    // Delays drop once per call, not once per pass: a 0.5 s request made by a handler below keeps
    // its full 0.5 s, while one with no delay is due in the next pass. Whatever is still due after
    // 16 passes waits for the next call.
    for (auto& entry : _pending) entry.delay -= deltaTime;
    // OnDestroy handlers may ask for more destroys; those due now still go this frame.
    for (int pass = 0; pass < 16; ++pass) {
        std::vector<LifeToken> due;
        auto keep = std::stable_partition(_pending.begin(), _pending.end(), [&](const Entry& entry) {
            return entry.target.Alive() && entry.delay > DUE_TOLERANCE;
        });
        for (auto it = keep; it != _pending.end(); ++it) {
            if (it->target.Alive()) due.push_back(it->target);
        }
        // Due entries leave the list before any handler runs, because a handler may call Schedule
        // and reallocate _pending.
        _pending.erase(keep, _pending.end());
        if (due.empty()) return;
        for (const auto& token : due) {
            // An earlier target in this batch may have taken this one with it, or the same target
            // was requested twice.
            if (Object* target = token.Target()) DestroyNow(*target);
        }
    }
}

void DestroyQueue::DestroyNow(Object& target) {
    if (auto* object = dynamic_cast<GameObject*>(&target)) {
        DestroyObjectNow(*object);
    } else if (auto* component = dynamic_cast<Component*>(&target)) {
        DestroyComponentNow(*component);
    }
}

void DestroyQueue::DestroyObjectNow(GameObject& root) {
    std::vector<GameObject*> tree;
    CollectTree(root, tree);
    std::vector<LifeToken> lives;
    lives.reserve(tree.size());
    for (GameObject* node : tree) {
        node->_destroyRequested = true;
        lives.push_back(node->Life());
    }
    // Handlers may destroy parts of the tree themselves; stop at whatever is already gone.
    for (size_t i = 0; i < tree.size(); ++i) {
        if (!lives[i].Alive()) continue;
        for (size_t c = 0; c < tree[i]->Components().size(); ++c) {
            tree[i]->Components()[c]->OnDestroy();
            // Leaves before the loop condition reads a node that no longer exists.
            if (!lives[i].Alive()) break;
        }
    }
    if (!lives[0].Alive()) return;
    std::unique_ptr<GameObject> owned = root.DetachFromOwner();
    // Handles die across the tree while all of it is still in memory, before the reset below
    // starts running destructors.
    for (size_t i = 0; i < tree.size(); ++i) {
        if (!lives[i].Alive()) continue;
        for (const auto& component : tree[i]->Components()) component->KillHandles();
        tree[i]->KillHandles();
    }
    owned.reset();
}

void DestroyQueue::DestroyComponentNow(Component& component) {
    GameObject* owner = component.GetGameObject();
    // GetTransform dereferences the object's raw transform pointer unchecked, so that component
    // must last as long as its object.
    if (dynamic_cast<Transform*>(&component)) {
        Log::Error("Can't destroy the transform of '" + (owner ? owner->Name() : std::string("?")) + "'");
        return;
    }
    const LifeToken life = component.Life();
    component._destroyRequested = true;
    component.OnDestroy();
    if (!life.Alive() || !owner) return;
    auto& list = owner->_components;
    auto found = std::find_if(list.begin(), list.end(),
                              [&](const std::unique_ptr<Component>& item) { return item.get() == &component; });
    if (found == list.end()) return;
    // Ownership moves out first, so the list is already in order when the component's destructor
    // runs on return.
    std::unique_ptr<Component> owned = std::move(*found);
    list.erase(found);
    owned->KillHandles();
}

void Destroy(Object* target, float delaySeconds) {
    if (!target) return;
    Runtime* runtime = Runtime::Current();
    if (runtime && runtime->IsPlaying()) {
        runtime->Destroys().Schedule(*target, delaySeconds);
    } else {
        DestroyQueue::DestroyNow(*target);
    }
}

void DestroyImmediate(Object* target) {
    if (target) DestroyQueue::DestroyNow(*target);
}

}  // namespace fl
