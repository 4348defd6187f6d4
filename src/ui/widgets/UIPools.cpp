/*
 * Binds, for each widget type, a component pool filled from that type's template and the wrapper
 * pool built on top of it.
 */
#include "ui/widgets/UIPools.h"

#include <memory>

#include "platform/container/ComponentPool.h"
#include "ui/widgets/Bubble.h"
#include "ui/widgets/BubbleView.h"
#include "ui/widgets/MessageUI.h"
#include "ui/widgets/ProgressBarView.h"
#include "ui/widgets/ResourceBubbleUI.h"

namespace fl {
namespace {

// The component pool is bound first because the wrapper is constructed from it. The loader holds
// the catalogue by reference, so the catalogue must still exist whenever the loader runs.
template <class T>
void BindPool(Container& container, Templates& templates, size_t initialSize, const char* group) {
    auto& items = BindComponentPool<T>(
        container, [&templates] { return templates.LoadTemplate<T>(); }, initialSize, group);
    container.BindOwned(std::make_unique<typename T::Pool>(items));
}

}  // namespace

void BindUIPools(Container& container, Templates& templates) {
    BindPool<MessageUI>(container, templates, 10, "Messages");
    BindPool<ResourceBubbleUI>(container, templates, 10, "ResourceBubbles");
    BindPool<Bubble>(container, templates, 20, "Bubbles");
    BindPool<ProgressBarView>(container, templates, 20, "ProgressBars");
    BindPool<BubbleView>(container, templates, 10, "BubbleViews");
}

}  // namespace fl
