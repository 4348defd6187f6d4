#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace fl {

// The runner's JSON Lines trace. Every line carries the frame and the play time it was written
// at; lines since the last `until` are kept so a later `until` can match what already happened.
class Trace {
public:
    using Clock = std::function<std::pair<long, double>()>;  // (frame, time)

    // Writes to `out` (not owned; may be stdout). A write failure is reported once on stderr.
    Trace(std::FILE* out, Clock clock);

    void Write(nlohmann::json line);
    // Index of the first line since `from` whose "event" and fields match, or -1.
    long Find(const std::string& event, const std::vector<std::pair<std::string, std::string>>& match,
              size_t from) const;
    size_t Count() const { return _lines.size(); }
    const std::vector<nlohmann::json>& Lines() const { return _lines; }

    // A field matches when its JSON text, or for strings the string itself, equals the value.
    static bool FieldMatches(const nlohmann::json& line, const std::string& field, const std::string& value);

private:
    std::FILE* _out;
    Clock _clock;
    std::vector<nlohmann::json> _lines;
    bool _failed = false;
};

}  // namespace fl
