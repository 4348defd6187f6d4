/*
 * Keeps a list of flags in which Set appends only what Has cannot find.
 */
#include "core/GameFlags.h"

#include <algorithm>

namespace fl {

void GameFlags::Set(GameFlag flag) {
    if (!Has(flag)) _flags.push_back(flag);
}

bool GameFlags::Has(GameFlag flag) const { return std::find(_flags.begin(), _flags.end(), flag) != _flags.end(); }

}  // namespace fl
