#pragma once

#include <vector>

#include "core/LevelView.h"
#include "platform/container/ComponentPool.h"
#include "platform/scene/Ref.h"

namespace fl {

// Empties a factory's list as its level is torn down, so nothing of that level is ticked again:
// items under the level go with its objects, any kept elsewhere go back to their pool.
// `release(item)` runs first on each live item (to drop subscriptions). The list keeps its room
// for the next level's items.
template <class T, class Release>
void ReleaseWithLevel(std::vector<Ref<T>>& items, ComponentPool<T>& pool, const LevelView* level, Release&& release) {
    const std::vector<Ref<T>> released(items);
    items.clear();
    for (const Ref<T>& item : released) {
        T* alive = item.Get();
        if (!alive) continue;
        release(*alive);
        if (!(level && alive->GetTransform().IsChildOf(level->GetTransform()))) pool.Despawn(alive);
    }
}

}  // namespace fl
