/*
 * Maps keys to names and back by a linear search of one table, so the two directions agree.
 */
#include "platform/input/KeyCode.h"

#include <array>
#include <utility>

namespace fl {
namespace {

// A key without a row here cannot be found by name and reads back as "None".
constexpr std::array<std::pair<KeyCode, std::string_view>, 11> NAMES{{
    {KeyCode::None, "None"},
    {KeyCode::A, "A"},
    {KeyCode::D, "D"},
    {KeyCode::P, "P"},
    {KeyCode::S, "S"},
    {KeyCode::W, "W"},
    {KeyCode::Space, "Space"},
    {KeyCode::Escape, "Escape"},
    {KeyCode::Return, "Return"},
    {KeyCode::F11, "F11"},
    {KeyCode::F12, "F12"},
}};

}  // namespace

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    for (const auto& [key, keyName] : NAMES) {
        // The match is exact, case included. "None" finds KeyCode::None, which is not the same
        // answer as the nullopt of an unknown name.
        if (keyName == name) return key;
    }
    return std::nullopt;
}

std::string_view KeyCodeName(KeyCode key) {
    for (const auto& [candidate, keyName] : NAMES) {
        if (candidate == key) return keyName;
    }
    return "None";
}

}  // namespace fl
