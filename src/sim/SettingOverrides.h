#pragma once

#include <string>
#include <utility>
#include <vector>

#include "content/ProjectSettings.h"

namespace fl {

// Applies --set NAME=VALUE overrides to the project settings. VALUE is read as JSON when it is a
// boolean or a number ("true", "3") and as text otherwise. False (with `error` naming it) for a
// name the settings do not have or a value of the wrong kind.
bool ApplySettingOverrides(ProjectSettings& settings, const std::vector<std::pair<std::string, std::string>>& overrides,
                           std::string& error);

}  // namespace fl
