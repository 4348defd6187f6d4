/*
 * Hands the file's root object to the generic record reader, which fills a freshly made settings
 * value with the path as document context; when no object could be read, the value goes back as
 * constructed.
 */
#include "services/sdk/ServicesSettings.h"

#include "content/ContentFolder.h"
#include "platform/io/Json.h"
#include "platform/io/JsonDocument.h"
#include "platform/scene/SceneDocument.h"

namespace fl {

ServicesSettings ServicesSettings::Load(const std::filesystem::path& file) {
    ServicesSettings settings;
    if (const auto document = ReadJsonDocumentObjectFile(file))
        ReadRecord(document->Root(), settings, DocumentContext{file.string(), {}}, "ServicesSettings");
    return settings;
}

ServicesSettings ServicesSettings::LoadFromContent() {
    return Load(ContentFolder::PathOf(RESOURCE_PATH));
}

}  // namespace fl
