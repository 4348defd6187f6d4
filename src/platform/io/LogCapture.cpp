/*
 * Registers a log sink that appends each message to a list for as long as the object lives, and
 * answers queries by scanning that list.
 */
#include "platform/io/LogCapture.h"

#include <algorithm>

namespace fl {

LogCapture::LogCapture() {
    // The sink keeps this object's address, which stays valid because captures can be neither
    // copied nor moved. Each text is copied, as the view points into the log's own temporary line.
    _sinkId = Log::AddSink([this](LogLevel level, std::string_view text) {
        _entries.push_back({level, std::string(text)});
    });
    Log::PushStderrMute();
}

LogCapture::~LogCapture() {
    Log::RemoveSink(_sinkId);
    Log::PopStderrMute();
}

std::size_t LogCapture::Count(LogLevel level) const {
    return static_cast<std::size_t>(std::count_if(_entries.begin(), _entries.end(),
                                                  [level](const LogEntry& e) { return e.level == level; }));
}

bool LogCapture::Contains(std::string_view substring) const {
    return std::any_of(_entries.begin(), _entries.end(), [substring](const LogEntry& e) {
        return e.text.find(substring) != std::string::npos;
    });
}

bool LogCapture::Contains(LogLevel level, std::string_view substring) const {
    return std::any_of(_entries.begin(), _entries.end(), [level, substring](const LogEntry& e) {
        return e.level == level && e.text.find(substring) != std::string::npos;
    });
}

}  // namespace fl
