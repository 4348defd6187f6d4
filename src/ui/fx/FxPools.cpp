/*
 * Builds the pool of effects and binds its wrapper in the same container.
 */
#include "ui/fx/FxPools.h"

#include <memory>

#include "platform/container/ComponentPool.h"
#include "ui/fx/UniversalFx.h"

namespace fl {

void BindFxPool(Container& container, Templates& templates) {
    // The lambda holds `templates` by reference, which must outlive its calls.
    auto& items = BindComponentPool<UniversalFx>(
        container, [&templates] { return templates.LoadTemplate<UniversalFx>(); }, 10, "UniversalFx");
    container.BindOwned(std::make_unique<UniversalFx::Pool>(items));
}

}  // namespace fl
