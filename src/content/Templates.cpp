/*
 * Builds the catalogue in two passes: the JSON documents of the given folders are parsed and named
 * first, then each becomes an object tree in the store, so a reference can pull its target forward
 * from another file or folder. The first non-transform component of a root becomes its catalogue
 * entry, and validation waits until the trees exist. The catalogue belongs to an instance, but the
 * lookup maps are static and shared: typed lookups find nothing until CacheTemplates has run, and
 * then serve the instance that ran it last.
 */
#include "content/Templates.h"

#include "content/SharedAsset.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <system_error>

#include "content/ContentFolder.h"
#include "platform/io/Json.h"
#include "platform/io/JsonDocument.h"
#include "platform/io/Log.h"
#include "platform/scene/SceneDocument.h"
#include "platform/scene/Transform.h"

namespace fl {
namespace {

// One parsed file on its way to becoming a template. `entry` stays null when the load fails or the
// root has nothing to catalogue.
struct TemplateDocument {
    std::filesystem::path file;
    JsonDocument json;
    std::string rootName;
    bool started = false;
    Component* entry = nullptr;
};

std::vector<std::filesystem::path> JsonFilesIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // An error, whether from stepping or from the file check, ends the walk; files found before it
    // are still returned.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (it->path().extension() == ".json" && it->is_regular_file(error)) files.push_back(it->path());
    }
    if (error) Log::Error(folder.string() + ": cannot list templates: " + error.message());
    // Directory iteration has no defined order. Names compare as text, so "a10.json" sorts before
    // "a2.json".
    std::sort(files.begin(), files.end(),
              [](const auto& a, const auto& b) { return a.filename().string() < b.filename().string(); });
    return files;
}

GameObject* FindRoot(const Scene& store, std::string_view name) {
    for (const auto& root : store.Roots()) {
        if (root->Name() == name) return root.get();
    }
    return nullptr;
}

Component* CatalogueEntryOf(GameObject& root) {
    for (const auto& component : root.Components()) {
        if (!dynamic_cast<Transform*>(component.get())) return component.get();
    }
    return nullptr;
}

}  // namespace

Templates::Templates() { _store.SetAssetStore(true); }

// SharedAsset sees LoadShipped and uses it instead of Load, so a first call without a set instance
// reads the three shipped folders.
Templates& Templates::Instance() { return SharedAsset<Templates>::Get(); }

void Templates::SetInstance(Templates* instance) { SharedAsset<Templates>::Set(instance); }

std::unique_ptr<Templates> Templates::Load(const std::filesystem::path& folder) {
    return Load(std::vector<std::filesystem::path>{folder});
}

std::unique_ptr<Templates> Templates::LoadShipped() {
    return Load(std::vector<std::filesystem::path>{
        ContentFolder::PathOf(RESOURCE_PATH), ContentFolder::PathOf(PUZZLE_PATH), ContentFolder::PathOf(LEVELS_PATH)});
}

std::unique_ptr<Templates> Templates::Load(const std::vector<std::filesystem::path>& folders) {
    auto templates = std::make_unique<Templates>();
    std::vector<TemplateDocument> documents;
    for (const auto& folder : folders) {
        templates->_templatesPath.push_back(folder.string());
        std::error_code error;
        if (!std::filesystem::is_directory(folder, error)) {
            Log::Error(folder.string() + ": templates folder not found");
            continue;
        }
        for (const auto& file : JsonFilesIn(folder)) {
            auto json = ReadJsonDocumentFile(file);
            if (!json) continue;
            // A document without a string "name" can be referenced as "GameObject".
            TemplateDocument document{file, std::move(*json), "GameObject"};
            if (const JsonNode name = document.json.Root().Member("name"); name.is_string()) {
                document.rootName = name.String();
            }
            documents.push_back(std::move(document));
        }
    }

    Scene& store = templates->_store;
    // Declared ahead of its body because findTemplate and load call each other.
    std::function<void(TemplateDocument&)> load;
    // A reference to a template whose file sorts later loads that file first; one that is still
    // being built (a cycle) is already a root of the store and is found there.
    auto findTemplate = [&](std::string_view name) -> GameObject* {
        if (GameObject* found = templates->FindTemplate(name)) return found;
        for (auto& document : documents) {
            if (!document.started && document.rootName == name) {
                load(document);
                // Null when that load failed. The document stays marked as started, so it is not
                // tried again.
                return FindRoot(store, name);
            }
        }
        return nullptr;
    };
    load = [&](TemplateDocument& document) {
        // Set before building, so a reference back to this document cannot start a second load of
        // it.
        document.started = true;
        const std::string source = document.file.string();
        GameObject* root = LoadObject(document.json.Root(), store, nullptr, DocumentContext{source, findTemplate});
        if (!root) return;
        document.entry = CatalogueEntryOf(*root);
        // Listed components that failed to load have been reported already.
        const JsonNode listed = document.json.Root().Member("components");
        const bool listsComponents = listed.is_array() && !listed.empty();
        if (!document.entry && !listsComponents) {
            Log::Error(source + ": root '" + root->Name() + "' has no component to catalogue; skipped");
        }
    };
    for (auto& document : documents) {
        if (!document.started) load(document);
    }

    // Entries are collected in document order, not load order: if a.json pulls in b.json, b is
    // built first but the list still reads a, b.
    for (const auto& document : documents) {
        if (document.entry) templates->_templates.emplace_back(document.entry);
    }
    templates->ValidateAll();
    return templates;
}

void Templates::ValidateAll() {
    // Gathered first: a check may build more objects (a board makes its cells), and those are
    // checked by whoever builds them.
    std::vector<Ref<Component>> components;
    // Depth-first in hierarchy order, each object's own components first, inactive ones included.
    const auto gather = [&components](const GameObject& node, const auto& self) -> void {
        for (const auto& component : node.Components()) components.emplace_back(component.get());
        for (const auto& child : node.Children()) self(*child, self);
    };
    for (const auto& root : _store.Roots()) gather(*root, gather);
    for (const Ref<Component>& component : components) {
        // An earlier check may have destroyed this component, which its Ref then shows as null.
        if (Component* alive = component.Get()) alive->OnValidate();
    }
}

GameObject* Templates::FindTemplate(std::string_view name) const { return FindRoot(_store, name); }

void Templates::CacheTemplates() {
    // Both maps are rebuilt from nothing, so entries cached by another instance go too.
    _cachedTemplatesSingle.clear();
    _cachedTemplatesGroups.clear();
    const auto isNull = [](const Ref<Component>& entry) { return entry.Get() == nullptr; };
    if (std::any_of(_templates.begin(), _templates.end(), isNull)) {
        Log::Error("Templates asset has null entries");
        std::erase_if(_templates, isNull);
    }
    for (const auto& entry : _templates) {
        const Component& component = *entry.Get();
        // typeid on a reference to a polymorphic object gives its runtime class, the exact-type
        // key the lookups rely on.
        const std::type_index type = typeid(component);
        // A type sits in one map at a time. Of three entries of one class, the first goes to the
        // single map, the second moves both into a group, and the third is appended there.
        if (auto group = _cachedTemplatesGroups.find(type); group != _cachedTemplatesGroups.end()) {
            group->second.push_back(entry);
        } else if (auto single = _cachedTemplatesSingle.find(type); single != _cachedTemplatesSingle.end()) {
            // The single entry is copied into the group, in catalogue order, before the erase
            // invalidates its iterator.
            _cachedTemplatesGroups[type] = {single->second, entry};
            _cachedTemplatesSingle.erase(single);
        } else {
            _cachedTemplatesSingle.emplace(type, entry);
        }
    }
}

}  // namespace fl
