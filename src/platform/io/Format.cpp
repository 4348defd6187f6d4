/*
 * Builds a new string in one left-to-right pass, so inserted argument text is never looked at
 * again.
 */
#include "platform/io/Format.h"

namespace fl {

std::string FormatList(std::string_view pattern, std::span<const std::string> args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    std::size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        // Read "{digits}"; anything else is copied through unchanged.
        std::size_t j = i + 1;
        std::size_t index = 0;
        bool overflow = false;
        while (j < pattern.size() && pattern[j] >= '0' && pattern[j] <= '9') {
            index = index * 10 + static_cast<std::size_t>(pattern[j] - '0');
            // Once set, the flag stays set, so a long digit run that wraps index round to a small
            // number still selects no argument.
            overflow = overflow || index > args.size();
            ++j;
        }
        const bool closed = j > i + 1 && j < pattern.size() && pattern[j] == '}';
        if (closed && !overflow && index < args.size()) {
            out += args[index];
            i = j + 1;
        } else {
            // Only the brace is copied and scanning resumes right behind it: "{{0}" with argument
            // "x" gives "{x".
            out += c;
            ++i;
        }
    }
    return out;
}

}  // namespace fl
