#pragma once

#include <optional>
#include <string_view>

namespace fl {

enum class KeyCode { None, A, D, P, S, W, Space, Escape, Return, F11, F12 };

// Key by its plain name ("P", "F11", "Space"); none for an unknown name.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);
std::string_view KeyCodeName(KeyCode key);

}  // namespace fl
