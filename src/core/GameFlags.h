#pragma once

#include <vector>

#include "core/GameFlag.h"

namespace fl {

// The milestones reached, without duplicates, in the order they were first set.
class GameFlags {
public:
    void Set(GameFlag flag);
    bool Has(GameFlag flag) const;
    // The live list; the save writes and restores it.
    std::vector<GameFlag>& GetAllFlags() { return _flags; }

private:
    std::vector<GameFlag> _flags;
};

}  // namespace fl
