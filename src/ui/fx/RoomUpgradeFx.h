#pragma once

#include "ui/fx/BaseFx.h"

namespace fl {

// Effect shown when a room is upgraded. A marker: it plays whatever particle effects its template carries.
class RoomUpgradeFx final : public BaseFx {
    FL_COMPONENT(RoomUpgradeFx)
};

}  // namespace fl
