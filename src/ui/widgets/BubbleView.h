#pragma once

#include "core/BaseView.h"
#include <vector>

#include "balance/GameParamType.h"
#include "platform/container/ComponentPool.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/Ref.h"
#include "ui/widgets/BubbleItem.h"
#include "ui/widgets/RequireItem.h"

namespace fl {

class GameResources;

// A world-space bubble listing what is still required, one BubbleItem per resource kind.
class BubbleView final : public BaseView {
    FL_COMPONENT(BubbleView)

public:
    // Hands views out placed at a world position and turned to the camera.
    class Pool {
    public:
        explicit Pool(ComponentPool<BubbleView>& items) : _items(items) {}
        BubbleView* Spawn(Vector3 position);
        bool Despawn(BubbleView* view) { return _items.Despawn(view); }
        ComponentPool<BubbleView>& Items() { return _items; }

    private:
        ComponentPool<BubbleView>& _items;
    };

    BubbleView() = default;
    BubbleView(const BubbleView& other) : BaseView(other), _gameResources(other._gameResources) {}

    // Collects the item slots below the view, inactive ones included.
    void Init() override;
    void SetRequireList(const std::vector<RequireItem>& list);
    void RemoveItem(GameParamType type);
    const std::vector<Ref<BubbleItem>>& Items() const { return _items; }

    void Inject(Container& container) override;
    void SetGameResources(GameResources* resources) { _gameResources = resources; }

private:
    std::vector<Ref<BubbleItem>> _items;
    GameResources* _gameResources = nullptr;
};

}  // namespace fl
