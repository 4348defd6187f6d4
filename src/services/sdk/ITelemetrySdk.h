#pragma once

#include <string>

namespace fl {

// The telemetry SDK: started once, then named custom events.
class ITelemetrySdk {
public:
    virtual ~ITelemetrySdk() = default;
    virtual void Initialize() = 0;
    virtual void CustomEvent(const std::string& eventName) = 0;
};

}  // namespace fl
