#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace fl {

enum class LogLevel { Info, Warning, Error };

// Receives every message after it has been flattened to one line.
using LogSink = std::function<void(LogLevel, std::string_view)>;

// The game's one log. Every message is exactly one line, so a log file greps cleanly and a test
// can count lines. Main thread only: nothing here locks.
class Log {
public:
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    // Extra receivers, called in the order they were added. Ids are never reused.
    static int AddSink(LogSink sink);
    static void RemoveSink(int id);

    // Turns the default stderr output off or on. A live LogCapture silences it as well,
    // whatever this flag says.
    static void SetStderrEnabled(bool enabled);
    static bool IsStderrEnabled();

    // "info", "warning", "error": the tag the stderr line starts with.
    static std::string_view LevelName(LogLevel level);

    // Embedded line breaks become a visible "\n" so one message stays one line.
    static std::string OneLine(std::string_view text);

private:
    friend class LogCapture;
    static void PushStderrMute();
    static void PopStderrMute();
};

}  // namespace fl
