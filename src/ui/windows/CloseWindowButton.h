#pragma once

#include "ui/windows/BaseButton.h"

namespace fl {

// Marks the button that closes its window; the window wires it at Init.
class CloseWindowButton : public BaseButton {
    FL_COMPONENT(CloseWindowButton)
};

}  // namespace fl
