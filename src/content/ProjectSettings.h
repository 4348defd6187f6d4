#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "balance/Language.h"
#include "platform/scene/FieldVisitor.h"

namespace fl {

// Build switches and links, shipped as content/settings/ProjectSettings.json.
class ProjectSettings {
public:
    static constexpr std::string_view RESOURCE_PATH = "settings/ProjectSettings.json";

    // None when the file cannot be read or is not an object (one log line). A bad value is one
    // log line and keeps its default.
    static std::unique_ptr<ProjectSettings> Load(const std::filesystem::path& file);
    // RESOURCE_PATH from the content folder; the defaults below when it cannot be read.
    static std::unique_ptr<ProjectSettings> LoadFromContent();

    bool DevBuild = false;
    bool ClearSaves = false;
    bool SkipTutorial = false;
    int ReturnWindowOfflineTime = 0;
    std::string Host;
    int InternetCheckConnectionDelay = 0;
    std::string TermsLink;
    std::string PrivacyLink;
    std::string AppStoreLink;
    std::string GooglePlayLink;
    // The developer keys (pause, speed, free soft currency): every desktop and browser player has
    // a keyboard, so they stay off unless this or DevBuild is set.
    bool Cheats = false;
    // The language the game shows ("En" or "Ru"), set once at start-up.
    fl::Language Language = fl::Language::En;

    bool CheatsEnabled() const { return Cheats || DevBuild; }

    void Fields(FieldVisitor& v) {
        v("DevBuild", DevBuild);
        v("ClearSaves", ClearSaves);
        v("SkipTutorial", SkipTutorial);
        v("ReturnWindowOfflineTime", ReturnWindowOfflineTime);
        v("Host", Host);
        v("InternetCheckConnectionDelay", InternetCheckConnectionDelay);
        v("TermsLink", TermsLink);
        v("PrivacyLink", PrivacyLink);
        v("AppStoreLink", AppStoreLink);
        v("GooglePlayLink", GooglePlayLink);
        v("Cheats", Cheats);
        v("Language", Language);
    }
};

}  // namespace fl
