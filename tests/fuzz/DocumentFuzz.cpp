// Scene documents as designers write them: levels, templates and UI with includes. Each input is
// loaded as a template of the catalogue and as a tree of the game scene (its includes read from
// the content folder), then cloned and dumped through the component field lists.
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzScratch.h"
#include "content/ContentFolder.h"
#include "content/Templates.h"
#include "platform/io/Json.h"
#include "platform/io/JsonDocument.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneDocument.h"

namespace {

// The shipped catalogue, loaded once: the documents' template references point into it.
fl::Templates& Shipped() {
    static std::unique_ptr<fl::Templates> templates = [] {
        auto loaded = fl::Templates::LoadShipped();
        return loaded ? std::move(loaded) : std::make_unique<fl::Templates>();
    }();
    return *templates;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace fl;
    const auto& scratch = fuzz::FuzzScratch::Instance();
    Templates& shipped = Shipped();
    scratch.Clear();
    const auto file = scratch.Write("Fuzzed.json", fuzz::AsText(data, size));
    // As a template among templates (the catalogue's own reading of its folder).
    Templates::Load(scratch.Folder());

    const std::optional<JsonDocument> document = ReadJsonDocumentFile(file);
    if (!document) return 0;
    Scene scene("Fuzz");
    DocumentContext context{file.string(), [&](std::string_view name) { return shipped.FindTemplate(name); },
                            [](std::string_view path) { return ReadJsonDocumentFile(ContentFolder::PathOf(path)); }};
    if (GameObject* root = LoadObject(document->Root(), scene, nullptr, context)) {
        GameObject& copy = Instantiate(*root, nullptr, &scene);
        DumpObject(copy);
    }
    return 0;
}
