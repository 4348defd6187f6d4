#include "platform/io/Log.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace fl {

namespace {

struct SinkEntry {
    int id;
    LogSink sink;
};

struct LogState {
    std::vector<SinkEntry> sinks;
    int nextId = 1;
    bool stderrEnabled = true;
    int stderrMutes = 0;
};

// Built on first use so that logging from another file's static initialiser is safe.
LogState& State() {
    static LogState state;
    return state;
}

bool HasSink(const LogState& state, int id) {
    for (const SinkEntry& entry : state.sinks) {
        if (entry.id == id) {
            return true;
        }
    }
    return false;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    LogState& state = State();
    const std::string line = OneLine(text);

    if (state.stderrEnabled && state.stderrMutes == 0) {
        std::string out;
        out.reserve(line.size() + 12);
        out += '[';
        out += LevelName(level);
        out += "] ";
        out += line;
        out += '\n';
        // One write per line keeps lines whole even when stdout is interleaved with it.
        std::fwrite(out.data(), 1, out.size(), stderr);
    }

    if (state.sinks.empty()) {
        return;
    }
    // A sink may add or remove sinks while it runs: call a snapshot, and skip any sink
    // removed by an earlier one during this message.
    const std::vector<SinkEntry> snapshot = state.sinks;
    for (const SinkEntry& entry : snapshot) {
        if (HasSink(state, entry.id)) {
            entry.sink(level, line);
        }
    }
}

int Log::AddSink(LogSink sink) {
    LogState& state = State();
    const int id = state.nextId++;
    state.sinks.push_back({id, std::move(sink)});
    return id;
}

void Log::RemoveSink(int id) {
    auto& sinks = State().sinks;
    std::erase_if(sinks, [id](const SinkEntry& entry) { return entry.id == id; });
}

void Log::SetStderrEnabled(bool enabled) {
    State().stderrEnabled = enabled;
}

bool Log::IsStderrEnabled() {
    return State().stderrEnabled;
}

std::string_view Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

std::string Log::OneLine(std::string_view text) {
    std::string line;
    line.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            // "\r\n" is one break, not two.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
            line += "\\n";
        } else {
            line += c;
        }
    }
    return line;
}

void Log::PushStderrMute() {
    ++State().stderrMutes;
}

void Log::PopStderrMute() {
    LogState& state = State();
    if (state.stderrMutes > 0) {
        --state.stderrMutes;
    }
}

}  // namespace fl
