#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "platform/events/EventArgs.h"

namespace fl {

// One outgoing call to an outside SDK, as the recording SDK implementations report it. Secrets
// in `args` are already masked by whoever built the call.
struct SdkCall {
    std::string sdk;
    std::string call;
    EventArgs args;
};

// {"sdk": ..., "call": ..., "args": [...]}, for traces.
nlohmann::json SdkCallJson(const SdkCall& call);

}  // namespace fl
