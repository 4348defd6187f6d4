/*
 * Hands each recorded SDK call to the registered sinks, in the order they were added. The sinks
 * live in one process-wide state, so recorders and listeners need no reference to each other.
 */
#include "services/sdk/SdkCallLog.h"

#include <utility>
#include <vector>

namespace fl {
namespace {

struct SinkEntry {
    int id;
    SdkCallLog::Sink sink;
};

struct SdkLogState {
    std::vector<SinkEntry> sinks;
    int nextId = 1;
};

// Built on first use, so a sink can be added even during static initialisation.
SdkLogState& State() {
    static SdkLogState state;
    return state;
}

bool HasSink(const SdkLogState& state, int id) {
    for (const SinkEntry& entry : state.sinks) {
        if (entry.id == id)
            return true;
    }
    return false;
}

constexpr size_t MASK_SHOWN = 4;

}  // namespace

nlohmann::json SdkCallJson(const SdkCall& call) {
    return nlohmann::json{{"sdk", call.sdk}, {"call", call.call}, {"args", EventArgsJson(call.args)}};
}

int SdkCallLog::AddSink(Sink sink) {
    SdkLogState& state = State();
    // Ids count up and are not reused on removal, so a repeated RemoveSink cannot hit a later
    // sink.
    const int id = state.nextId++;
    state.sinks.push_back({id, std::move(sink)});
    return id;
}

void SdkCallLog::RemoveSink(int id) {
    auto& sinks = State().sinks;
    for (auto it = sinks.begin(); it != sinks.end(); ++it) {
        if (it->id == id) {
            sinks.erase(it);
            return;
        }
    }
}

void SdkCallLog::Record(SdkCall call) {
    SdkLogState& state = State();
    // A sink may add or remove sinks: call a snapshot, skipping any removed meanwhile.
    const std::vector<SinkEntry> snapshot = state.sinks;
    for (const SinkEntry& entry : snapshot) {
        // A sink added during this loop is not in the snapshot and first hears the next call.
        if (HasSink(state, entry.id) && entry.sink)
            entry.sink(call);
    }
}

// "abcdefgh" becomes "abcd…", while "abcd" becomes "…", since four shown characters would reveal
// it whole.
std::string SdkCallLog::Mask(std::string_view secret) {
    if (secret.empty())
        return {};
    if (secret.size() <= MASK_SHOWN)
        return "…";
    return std::string(secret.substr(0, MASK_SHOWN)) + "…";
}

}  // namespace fl
