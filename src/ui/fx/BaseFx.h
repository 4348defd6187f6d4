#pragma once

#include "core/BaseView.h"

namespace fl {

// Base of the effect views; Reset runs each time a pooled effect is handed out.
class BaseFx : public BaseView {};

}  // namespace fl
