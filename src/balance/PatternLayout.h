#pragma once

#include <string>
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/scene/FieldVisitor.h"

namespace fl {

// One target pattern of a board as a designer writes it: the cells marked with Key, then the
// listed Cells ([column, row]). Read by the board itself and by the level solver.
struct PatternLayout {
    int Id = 0;
    std::string Key;
    std::vector<Vector2> Cells;

    void Fields(FieldVisitor& v) {
        v("Id", Id);
        v("Key", Key);
        v("Cells", Cells);
    }
};

}  // namespace fl
