#pragma once

#include <cstdio>
#include <deque>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace fl {

// The runner's JSON Lines trace. Every line carries the frame and the play time it was written
// at, and goes out as soon as it is written. Only lines that a later `until` may still look for
// are kept in memory: all of them until KeepEvents narrows that down, then those whose "event" is
// one of the kept events.
class Trace {
public:
    using Clock = std::function<std::pair<long, double>()>;  // (frame, time)

    // Writes to `out` (not owned; may be stdout). A write failure is reported once on stderr.
    Trace(std::FILE* out, Clock clock);

    void Write(nlohmann::json line);
    // Index (counting every line written) of the first kept line at or after `from` whose "event"
    // and fields match, or -1.
    long Find(const std::string& event, const std::vector<std::pair<std::string, std::string>>& match,
              size_t from) const;
    // Keeps only lines of these events from now on (none: every line), and drops kept lines of
    // any other.
    void KeepEvents(std::optional<std::set<std::string>> events);
    // Drops kept lines written before line `index`: nothing will look at them again.
    void ForgetBefore(size_t index);

    size_t Count() const { return _written; }
    size_t KeptCount() const { return _kept.size(); }
    // True once a line could not be written.
    bool Failed() const { return _failed; }

    // A field matches when its JSON text, or for strings the string itself, equals the value.
    static bool FieldMatches(const nlohmann::json& line, const std::string& field, const std::string& value);

private:
    bool Wanted(const nlohmann::json& line) const;

    std::FILE* _out;
    Clock _clock;
    std::deque<std::pair<size_t, nlohmann::json>> _kept;  // (index, line), oldest first
    std::optional<std::set<std::string>> _events;          // none: keep every line
    size_t _written = 0;
    bool _failed = false;
};

}  // namespace fl
