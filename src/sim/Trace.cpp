/*
 * Writes trace lines out as JSON and searches the ones held in memory. Write numbers every line
 * through _written, kept or not, so the indexes in _kept rise but may have gaps and are not
 * positions in the deque. KeepEvents and ForgetBefore thin out _kept without renumbering it.
 */
#include "sim/Trace.h"

#include <algorithm>
#include <charconv>

namespace fl {

Trace::Trace(std::FILE* out, Clock clock) : _out(out), _clock(std::move(clock)) {}

// Sets "frame" and "time" itself, replacing such fields if the caller filled them in.
void Trace::Write(nlohmann::json line) {
    const auto [frame, time] = _clock ? _clock() : std::pair<long, double>{0, 0.0};
    line["frame"] = frame;
    line["time"] = time;
    if (_out && !_failed) {
        // With `replace`, invalid UTF-8 becomes a replacement character; the default handler would
        // throw.
        std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        text.push_back('\n');
        if (std::fwrite(text.data(), 1, text.size(), _out) != text.size() || std::fflush(_out) != 0) {
            _failed = true;
            std::fprintf(stderr, "ferryline-sim: cannot write the trace\n");
        }
    }
    // Runs even after a failed write, so Find and Count go on working. The first line has index 0.
    if (Wanted(line)) _kept.emplace_back(_written, std::move(line));
    ++_written;
}

bool Trace::Wanted(const nlohmann::json& line) const {
    if (!_events) return true;
    const auto event = line.find("event");
    // Once events are chosen, a line without a string "event" is not kept.
    return event != line.end() && event->is_string() && _events->count(event->get_ref<const std::string&>()) > 0;
}

void Trace::KeepEvents(std::optional<std::set<std::string>> events) {
    _events = std::move(events);
    std::erase_if(_kept, [this](const auto& kept) { return !Wanted(kept.second); });
}

void Trace::ForgetBefore(size_t index) {
    while (!_kept.empty() && _kept.front().first < index) _kept.pop_front();
}

bool Trace::FieldMatches(const nlohmann::json& line, const std::string& field, const std::string& value) {
    auto found = line.find(field);
    if (found == line.end()) return false;
    if (found->is_string()) return found->get_ref<const std::string&>() == value;
    // Covers booleans and null as well: true matches "true".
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
    // Kept lines are in the order written: start at the first one at or after `from`.
    const auto first = std::lower_bound(_kept.begin(), _kept.end(), from,
                                        [](const auto& kept, size_t index) { return kept.first < index; });
    for (auto it = first; it != _kept.end(); ++it) {
        const auto& [index, line] = *it;
        if (!FieldMatches(line, "event", event)) continue;
        bool all = true;
        // With no pairs, the event alone decides.
        for (const auto& [field, value] : match) all = all && FieldMatches(line, field, value);
        if (all) return static_cast<long>(index);
    }
    return -1;
}

}  // namespace fl
