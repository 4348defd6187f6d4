#pragma once

#include "ui/fx/BaseFx.h"

namespace fl {

// Effect shown when money is earned. A marker: it plays whatever particle effects its template carries.
class MoneyFx final : public BaseFx {
    FL_COMPONENT(MoneyFx)
};

}  // namespace fl
