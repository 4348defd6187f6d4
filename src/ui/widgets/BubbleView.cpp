/*
 * Takes a bubble from the pool, places it and spreads a requirement list over its item slots. Init
 * has to gather the slots before SetRequireList can fill them, which is why the pool's Spawn runs
 * it on every hand-out. RemoveItem then counts the matching line down.
 */
#include "ui/widgets/BubbleView.h"

#include "content/GameResources.h"
#include "platform/container/Container.h"
#include "ui/widgets/CameraFacing.h"

namespace fl {

BubbleView* BubbleView::Pool::Spawn(Vector3 position) {
    BubbleView* view = _items.Spawn();
    if (!view)
        return nullptr;
    view->Init();
    view->GetTransform().SetPosition(position);
    RotateToCamera(view->GetTransform());
    return view;
}

void BubbleView::Inject(Container& container) {
    if (GameResources* resources = container.TryResolve<GameResources>())
        _gameResources = resources;
}

void BubbleView::Init() {
    // A reused view would otherwise list its slots twice.
    _items.clear();
    for (BubbleItem* item : GetGameObject()->GetComponentsInChildren<BubbleItem>(true))
        _items.emplace_back(item);
}

void BubbleView::SetRequireList(const std::vector<RequireItem>& list) {
    for (const auto& item : _items) {
        if (item)
            item->Clear();
    }
    GameResources& resources = _gameResources ? *_gameResources : GameResources::Instance();
    for (const RequireItem& require : list) {
        // The first free slot takes the requirement, and its new type marks it as taken. With
        // three slots and four requirements, the fourth is not shown.
        for (const auto& item : _items) {
            if (!item || !item->IsFree())
                continue;
            item->Set(require.Type, resources.GetSprite(require.Type), require.Count);
            break;
        }
    }
}

void BubbleView::RemoveItem(GameParamType type) {
    for (const auto& item : _items) {
        if (item && !item->IsFree() && item->Type() == type) {
            item->Decrease();
            return;
        }
    }
}

}  // namespace fl
