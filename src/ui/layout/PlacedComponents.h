#pragma once

#include "platform/render/LiveList.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace fl {

// Calls `refresh` on every live T that is part of a scene being played: on an object, enabled,
// and not a template stored in the catalogue. With `activeOnly`, objects not active in the
// hierarchy are skipped too. A refresh must neither make nor destroy a T: the list is walked in
// place, so a pass allocates nothing.
template <class T, class Refresh>
void ForEachPlaced(bool activeOnly, Refresh&& refresh) {
    for (T* item : LiveList<T>::Items()) {
        GameObject* object = item->GetGameObject();
        if (!object || !item->Enabled() || (activeOnly && !object->ActiveInHierarchy()))
            continue;
        if (object->GetScene() && object->GetScene()->IsAssetStore())
            continue;
        refresh(*item);
    }
}

}  // namespace fl
