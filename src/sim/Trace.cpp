#include "sim/Trace.h"

#include <charconv>

namespace fl {

Trace::Trace(std::FILE* out, Clock clock) : _out(out), _clock(std::move(clock)) {}

void Trace::Write(nlohmann::json line) {
    const auto [frame, time] = _clock ? _clock() : std::pair<long, double>{0, 0.0};
    line["frame"] = frame;
    line["time"] = time;
    if (_out && !_failed) {
        const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
        if (std::fwrite(text.data(), 1, text.size(), _out) != text.size() || std::fflush(_out) != 0) {
            _failed = true;
            std::fprintf(stderr, "ferryline-sim: cannot write the trace\n");
        }
    }
    _lines.push_back(std::move(line));
}

bool Trace::FieldMatches(const nlohmann::json& line, const std::string& field, const std::string& value) {
    auto found = line.find(field);
    if (found == line.end()) return false;
    if (found->is_string()) return found->get<std::string>() == value;
    if (found->dump() == value) return true;
    // Numbers match by value, so 1 matches 1.0.
    if (found->is_number()) {
        double number = 0.0;
        auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
        return error == std::errc{} && end == value.data() + value.size() && number == found->get<double>();
    }
    return false;
}

long Trace::Find(const std::string& event, const std::vector<std::pair<std::string, std::string>>& match,
                 size_t from) const {
    for (size_t i = from; i < _lines.size(); ++i) {
        const auto& line = _lines[i];
        if (!FieldMatches(line, "event", event)) continue;
        bool all = true;
        for (const auto& [field, value] : match) all = all && FieldMatches(line, field, value);
        if (all) return static_cast<long>(i);
    }
    return -1;
}

}  // namespace fl
