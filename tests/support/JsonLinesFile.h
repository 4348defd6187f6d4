#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace fl::test {

// Every line written so far to `file` (opened for update, as std::tmpfile is), parsed; the file
// stays positioned at its end for more writes. How tests read a trace that is streamed, not kept.
inline std::vector<nlohmann::json> ReadJsonLines(std::FILE* file) {
    std::fflush(file);
    std::fseek(file, 0, SEEK_END);
    const long size = std::ftell(file);
    std::string text(size > 0 ? static_cast<size_t>(size) : 0u, '\0');
    std::rewind(file);
    text.resize(std::fread(text.data(), 1, text.size(), file));
    std::fseek(file, 0, SEEK_END);
    std::vector<nlohmann::json> lines;
    std::string_view rest = text;
    for (size_t end; (end = rest.find('\n')) != std::string_view::npos; rest.remove_prefix(end + 1)) {
        lines.push_back(nlohmann::json::parse(rest.substr(0, end)));
    }
    return lines;
}

}  // namespace fl::test
