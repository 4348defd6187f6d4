#pragma once

#include <vector>

#include "platform/container/ComponentPool.h"
#include "platform/events/Event.h"
#include "platform/scene/Ref.h"
#include "tools/ITickableSystem.h"
#include "tutorial/TargetArrowVariant.h"

namespace fl {

// Hands out the tutorial's target arrows from their pool and keeps the ones out, in spawn order.
class TutorialFactory final : public ITickableSystem {
public:
    static constexpr size_t POOL_SIZE = 5;
    static constexpr const char* POOL_GROUP = "TargetArrowVariant";

    explicit TutorialFactory(ComponentPool<TargetArrowVariant>& arrowPool) : _arrowPool(arrowPool) {}
    TutorialFactory(const TutorialFactory&) = delete;
    TutorialFactory& operator=(const TutorialFactory&) = delete;

    // Raised for each arrow handed out and each one taken back (the runner traces them).
    Event<TargetArrowVariant*> ArrowSpawned;
    Event<TargetArrowVariant*> ArrowRemoved;

    void Tick(float) override {}
    // None when the pool has nothing to make arrows from.
    TargetArrowVariant* SpawnArrow();
    void RemoveArrow(TargetArrowVariant* arrow);
    void Clear();

    std::vector<TargetArrowVariant*> Arrows() const;

private:
    ComponentPool<TargetArrowVariant>& _arrowPool;
    std::vector<Ref<TargetArrowVariant>> _arrows;
};

}  // namespace fl
