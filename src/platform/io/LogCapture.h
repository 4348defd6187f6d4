#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/io/Log.h"

namespace fl {

struct LogEntry {
    LogLevel level;
    std::string text;
};

// Records every log message while alive and keeps stderr quiet, so a test can assert on what
// was logged without noise in its output. Captures nest: each one sees every message, and
// stderr stays silent until the last one is gone, in whatever order they end.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return _entries; }
    std::size_t Count(LogLevel level) const;
    bool Contains(std::string_view substring) const;
    bool Contains(LogLevel level, std::string_view substring) const;
    void Clear() { _entries.clear(); }

private:
    std::vector<LogEntry> _entries;
    int _sinkId = 0;
};

}  // namespace fl
