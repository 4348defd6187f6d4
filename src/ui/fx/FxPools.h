#pragma once

#include "content/Templates.h"
#include "platform/container/Container.h"

namespace fl {

// Binds the effect pool: 10 UniversalFx made from the catalogue's template, idle under
// "UniversalFx", with the hand-out wrapper FxFactory takes.
void BindFxPool(Container& container, Templates& templates);

}  // namespace fl
