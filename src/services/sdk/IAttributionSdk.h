#pragma once

#include "services/sdk/AttributionConfig.h"

namespace fl {

// The install-attribution SDK. It needs a scene object of its own for its callbacks before it
// starts.
class IAttributionSdk {
public:
    virtual ~IAttributionSdk() = default;
    virtual void CreateSdkObject() = 0;
    virtual void Start(const AttributionConfig& config) = 0;
};

}  // namespace fl
