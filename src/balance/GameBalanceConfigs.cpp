#include "balance/GameBalanceConfigs.h"

#include "platform/io/Log.h"
#include "platform/scene/SceneDocument.h"

namespace fl {

GameBalanceConfigs* GameBalanceConfigs::_instance = nullptr;

GameBalanceConfigs::GameBalanceConfigs() {
    _instance = this;
}

GameBalanceConfigs::~GameBalanceConfigs() {
    // A later holder may already have taken over; only forget ourselves.
    if (_instance == this)
        _instance = nullptr;
}

GameBalanceConfigs* GameBalanceConfigs::Instance() {
    return _instance;
}

bool GameBalanceConfigs::LoadFromFile(const std::filesystem::path& path) {
    const auto document = ReadJsonDocumentFile(path);
    if (!document)
        return false;
    return LoadFromDocument(document->Root(), path.string());
}

bool GameBalanceConfigs::LoadFromJson(const Json& document, std::string_view sourceName) {
    const JsonDocument converted = JsonDocument::FromJson(document);
    return LoadFromDocument(converted.Root(), sourceName);
}

bool GameBalanceConfigs::LoadFromDocument(JsonNode document, std::string_view sourceName) {
    const DocumentContext context{std::string(sourceName), {}};
    if (!document.is_object()) {
        Log::Error(context.source + ": Balance: expected an object, got " +
                   std::string(JsonTypeName(document)));
        return false;
    }
    // Read into a fresh record so a reload never mixes in values of the previous document.
    BalanceConfig loaded;
    ReadRecord(document, loaded, context, "Balance");
    _defaultBalance = std::move(loaded);
    return true;
}

}  // namespace fl
