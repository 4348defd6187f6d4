/*
 * Holds the attribution SDK's start options and registers names for their enums, so a recorded
 * call can show them as text.
 */
#pragma once

#include <string>

#include "platform/scene/EnumNames.h"

namespace fl {

enum class AttributionEnvironment { Sandbox = 0, Production = 1 };
enum class AttributionLogLevel { Verbose = 0, Debug = 1, Info = 2, Warn = 3, Error = 4, Suppress = 5 };

// What the install-attribution SDK is started with.
struct AttributionConfig {
    std::string AppToken;
    AttributionEnvironment Environment = AttributionEnvironment::Sandbox;
    bool AllowSuppressLogLevel = false;
    AttributionLogLevel LogLevel = AttributionLogLevel::Info;
    bool SendInBackground = false;
};

}  // namespace fl

// Each number must match its enumerator's value, as with Production = 1; a changed or added
// enumerator needs its entry here too.
FL_ENUM_NAMES(fl::AttributionEnvironment, {0, "Sandbox"}, {1, "Production"});
FL_ENUM_NAMES(fl::AttributionLogLevel, {0, "Verbose"}, {1, "Debug"}, {2, "Info"}, {3, "Warn"}, {4, "Error"},
              {5, "Suppress"});
