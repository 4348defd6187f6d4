#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "services/sdk/SdkCall.h"

namespace fl {

// Where every outgoing SDK call of the process goes: the recording SDK implementations report
// here, and the runner's trace and the JSON Lines file listen. Main thread only, like the log.
class SdkCallLog {
public:
    using Sink = std::function<void(const SdkCall&)>;

    // Receivers are called in the order they were added. Ids are never reused.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);

    static void Record(SdkCall call);

    // What a recorded call shows of a secret: its first four characters and "…"; a secret that
    // short shows only "…", and an empty one stays empty so a missing setting is visible.
    static std::string Mask(std::string_view secret);
};

}  // namespace fl
