#pragma once

#include <memory>
#include <string>

#include "platform/container/ComponentPool.h"
#include "platform/container/Container.h"

namespace fl {

// The task display's element (one task's steps in the game window). It belongs to the puzzle's
// task display, which builds on this library, so the factory hands it out through this
// interface rather than knowing the type itself.
class TargetUIElement;

class ITargetUIPool {
public:
    virtual ~ITargetUIPool() = default;
    virtual TargetUIElement* Spawn() = 0;
    virtual bool Despawn(TargetUIElement* element) = 0;
};

// The component pool behind ITargetUIPool, for code that knows the element type.
template <class TElement = TargetUIElement>
class TargetUIPool final : public ITargetUIPool {
public:
    explicit TargetUIPool(ComponentPool<TElement>& items) : _items(items) {}
    TargetUIElement* Spawn() override { return _items.Spawn(); }
    bool Despawn(TargetUIElement* element) override { return _items.Despawn(element); }
    ComponentPool<TElement>& Items() { return _items; }

private:
    ComponentPool<TElement>& _items;
};

inline constexpr size_t TARGET_UI_POOL_SIZE = 5;
inline const char* const TARGET_UI_POOL_GROUP = "TargetUIElement";

// Binds the element pool (5 made from the catalogue's template, under "TargetUIElement") and its
// ITargetUIPool view. Instantiate where the element type is complete.
template <class TElement = TargetUIElement, class TTemplates>
TargetUIPool<TElement>& BindTargetUIPool(Container& container, TTemplates& templates) {
    auto& items = BindComponentPool<TElement>(
        container, [&templates] { return templates.template LoadTemplate<TElement>(); }, TARGET_UI_POOL_SIZE,
        TARGET_UI_POOL_GROUP);
    auto pool = std::make_unique<TargetUIPool<TElement>>(items);
    TargetUIPool<TElement>& result = *pool;
    container.BindOwned(std::move(pool)).template WithInterfaces<ITargetUIPool>();
    return result;
}

}  // namespace fl
