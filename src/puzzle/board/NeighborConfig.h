#pragma once

#include "platform/scene/FieldVisitor.h"
#include "platform/scene/Ref.h"
#include "puzzle/board/NeighborAlignment.h"

namespace fl {

class GridItem;

// One neighbour slot of a cell: a direction and the cell that lies that way (none at the board's
// edge or next to an inactive cell).
struct NeighborConfig {
    NeighborAlignment Alignment = NeighborAlignment::None;
    Ref<GridItem> Neighbor;

    void Fields(FieldVisitor& v) {
        v("Alignment", Alignment);
        v("Neighbor", Neighbor);
    }
};

}  // namespace fl
