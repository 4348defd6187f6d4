/*
 * Lends arrows from the pool and lists those that are out, raising an event at each handover. The
 * list holds Refs, so an arrow destroyed elsewhere reads as null and is left out of Arrows().
 */
#include "tutorial/TutorialFactory.h"

#include <algorithm>

namespace fl {

TargetArrowVariant* TutorialFactory::SpawnArrow() {
    TargetArrowVariant* arrow = _arrowPool.Spawn();
    if (!arrow)
        return nullptr;
    _arrows.emplace_back(arrow);
    ArrowSpawned.Invoke(arrow);
    return arrow;
}

void TutorialFactory::RemoveArrow(TargetArrowVariant* arrow) {
    if (!arrow)
        return;
    const auto found =
        std::find_if(_arrows.begin(), _arrows.end(),
                     [arrow](const Ref<TargetArrowVariant>& item) { return item.Get() == arrow; });
    // An arrow not on the list is ignored, so removing one twice returns it to the pool only once.
    if (found == _arrows.end())
        return;
    _arrows.erase(found);
    _arrowPool.Despawn(arrow);
    ArrowRemoved.Invoke(arrow);
}

void TutorialFactory::Clear() {
    // Loops over the copy made by Arrows(), because RemoveArrow erases from _arrows.
    for (TargetArrowVariant* arrow : Arrows())
        RemoveArrow(arrow);
    // Arrows destroyed by someone else leave empty handles behind.
    _arrows.clear();
}

std::vector<TargetArrowVariant*> TutorialFactory::Arrows() const {
    std::vector<TargetArrowVariant*> arrows;
    for (const Ref<TargetArrowVariant>& arrow : _arrows) {
        if (TargetArrowVariant* live = arrow.Get())
            arrows.push_back(live);
    }
    return arrows;
}

}  // namespace fl
