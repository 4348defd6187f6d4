#pragma once

#include "ui/fx/BaseFx.h"

namespace fl {

// Effect shown when an item is upgraded. A marker: it plays whatever particle effects its template carries.
class ItemUpgradeFx final : public BaseFx {
    FL_COMPONENT(ItemUpgradeFx)
};

}  // namespace fl
