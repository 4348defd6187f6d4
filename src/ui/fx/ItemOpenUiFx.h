#pragma once

#include "ui/fx/BaseFx.h"

namespace fl {

// Effect shown when an item's window opens. A marker: it plays whatever particle effects its template
// carries.
class ItemOpenUiFx final : public BaseFx {
    FL_COMPONENT(ItemOpenUiFx)
};

}  // namespace fl
