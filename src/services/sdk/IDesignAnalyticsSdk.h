#pragma once

#include <string>

namespace fl {

// The design-event analytics SDK, as far as the game uses it.
class IDesignAnalyticsSdk {
public:
    virtual ~IDesignAnalyticsSdk() = default;
    virtual void Initialize() = 0;
    virtual void NewDesignEvent(const std::string& eventName) = 0;
};

}  // namespace fl
