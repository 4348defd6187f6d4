#pragma once

#include <string>
#include <vector>

#include "services/sdk/SdkCallLog.h"

namespace fl::test {

// Records every SDK call while alive, as "sdk.call" names and whole calls.
class SdkCallCapture {
public:
    SdkCallCapture() : _sinkId(SdkCallLog::AddSink([this](const SdkCall& call) { calls.push_back(call); })) {}
    ~SdkCallCapture() { SdkCallLog::RemoveSink(_sinkId); }
    SdkCallCapture(const SdkCallCapture&) = delete;
    SdkCallCapture& operator=(const SdkCallCapture&) = delete;

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const SdkCall& call : calls)
            names.push_back(call.sdk + "." + call.call);
        return names;
    }
    // The call's arguments as JSON text, "[3,0]".
    std::string ArgsOf(size_t index) const { return EventArgsJson(calls.at(index).args).dump(); }

    std::vector<SdkCall> calls;

private:
    int _sinkId;
};

}  // namespace fl::test
