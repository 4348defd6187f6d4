#pragma once

#include "platform/scene/Component.h"

namespace fl {

// A scene hook for ad-hoc experiments during development; does nothing in the shipped game.
class RunMagicTestAtRuntime final : public Component {
    FL_COMPONENT(RunMagicTestAtRuntime)

public:
    void RunMagicTest() {}
};

}  // namespace fl
