#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/scene/FieldVisitor.h"

namespace fl {

// Build configuration of the outside services, shipped as content/settings/ServicesSettings.json
// rather than written into code. Both values are secrets: nothing logs or records them in the clear.
class ServicesSettings {
public:
    static constexpr std::string_view RESOURCE_PATH = "settings/ServicesSettings.json";

    // Empty values when the file cannot be read or is not an object (one log line); a bad value
    // is one log line and stays empty.
    static ServicesSettings Load(const std::filesystem::path& file);
    // RESOURCE_PATH from the content folder.
    static ServicesSettings LoadFromContent();

    std::string AdSdkKey;
    std::string AttributionAppToken;

    void Fields(FieldVisitor& v) {
        v("AdSdkKey", AdSdkKey);
        v("AttributionAppToken", AttributionAppToken);
    }
};

}  // namespace fl
