#pragma once

#include "platform/scene/Component.h"

namespace fl {

// Base of level views and widgets. Pooled views are set up again through Reset each time they are
// handed out; all three operations do nothing unless a view overrides them.
class BaseView : public Component {
public:
    virtual void Init() {}
    virtual void Reset() {}
    void OnDestroy() override {}
};

}  // namespace fl
