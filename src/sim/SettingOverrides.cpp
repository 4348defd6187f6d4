/*
 * Applies the overrides in list order, each as a one-field record read into the settings, so a
 * later entry for the same name wins. The first failure stops the loop, with earlier overrides
 * already applied.
 */
#include "sim/SettingOverrides.h"

#include "platform/io/Json.h"
#include "platform/io/LogCapture.h"
#include "platform/scene/SceneDocument.h"

namespace fl {

bool ApplySettingOverrides(ProjectSettings& settings, const std::vector<std::pair<std::string, std::string>>& overrides,
                           std::string& error) {
    const Json known = DumpRecord(settings);
    for (const auto& [name, text] : overrides) {
        auto found = known.find(name);
        if (found == known.end()) {
            error = "--set: no project setting '" + name + "'";
            return false;
        }
        Json value = text;
        // The setting's present type decides: a text setting keeps "3" as a string, while a number
        // setting gets 3; text that isn't JSON stays a string.
        if (!found->is_string()) {
            const auto parsed = Json::parse(text, nullptr, false);
            if (!parsed.is_discarded()) value = parsed;
        }
        // The record reader reports a kind mismatch as a log line; turn that into the error.
        LogCapture capture;
        ReadRecord(Json{{name, value}}, settings, DocumentContext{"--set", {}}, "ProjectSettings");
        if (!capture.Entries().empty()) {
            error = "--set " + name + ": bad value '" + text + "'";
            return false;
        }
    }
    return true;
}

}  // namespace fl
