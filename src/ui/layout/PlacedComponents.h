#pragma once

#include "platform/render/LiveList.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/LayoutRevision.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Screen.h"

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

// One layout pass of T: `Refresh(screenSize)` on every placed T (only those active in the
// hierarchy with `activeOnly`), run only when the screen or something that places a rectangle
// has changed since the last pass of T.
template <class T>
void RefreshPlacedOnLayoutChange(bool activeOnly) {
    const Vector2 screenSize = Screen::Current().Size();
    static LayoutPassGate gate;  // one for each T
    if (!gate.NeedsPass(screenSize))
        return;
    ForEachPlaced<T>(activeOnly, [screenSize](T& item) { item.Refresh(screenSize); });
    gate.Passed(screenSize);
}

}  // namespace fl
