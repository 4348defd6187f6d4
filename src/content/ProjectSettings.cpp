/*
 * Reads the settings record from a JSON object, with one loader that passes a failed read on as
 * null and one that replaces it with defaults.
 */
#include "content/ProjectSettings.h"

#include "content/ContentFolder.h"
#include "platform/io/Json.h"
#include "platform/io/JsonDocument.h"
#include "platform/io/Log.h"
#include "platform/scene/SceneDocument.h"

namespace fl {

std::unique_ptr<ProjectSettings> ProjectSettings::Load(const std::filesystem::path& file) {
    const auto document = ReadJsonDocumentObjectFile(file);
    if (!document) return nullptr;
    auto settings = std::make_unique<ProjectSettings>();
    // The new record already holds its defaults, so reading only has to overwrite them.
    ReadRecord(document->Root(), *settings, DocumentContext{file.string(), {}}, "ProjectSettings");
    return settings;
}

std::unique_ptr<ProjectSettings> ProjectSettings::LoadFromContent() {
    auto settings = Load(ContentFolder::PathOf(RESOURCE_PATH));
    return settings ? std::move(settings) : std::make_unique<ProjectSettings>();
}

}  // namespace fl
