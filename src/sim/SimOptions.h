#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace fl {

// Command line of the headless runner.
struct SimOptions {
    // A frame delta outside these cannot be run: time stands still or leaps past everything.
    static constexpr float MIN_DT = 1e-4f;
    static constexpr float MAX_DT = 1.f;

    std::string content;         // empty: the shipped content
    std::string prefs;           // empty: a fresh temporary store
    float dt = 1.f / 60.f;
    std::optional<uint32_t> seed;
    int screenWidth = 1080;
    int screenHeight = 1920;
    std::string script;          // "-" for standard input; empty: run `seconds` of play
    float seconds = 10.f;
    std::string trace;           // empty: standard output
    std::vector<std::pair<std::string, std::string>> settings;  // --set NAME=VALUE, in order
    std::optional<int> level;    // --level: start as a returning player on this level (1 or more)
    bool help = false;

    // Parses argv; on a bad argument returns none and sets `error` to one line naming it.
    static std::optional<SimOptions> Parse(const std::vector<std::string>& args, std::string& error);
    static const char* Usage();
};

}  // namespace fl
