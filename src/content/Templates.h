#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"
#include "tools/SceneExtensionMethods.h"

namespace fl {

// The template catalogue. Templates live in the catalogue's own asset-store scene, outside the
// game scene and never ticked. Each file of content/templates/*.json is one object tree; its
// root's first component (after the transform) is the catalogue entry, so a template's main
// component goes first. Files load in file-name order, which is the catalogue order.
//
// Lookups go by the entry's exact class: a template whose class derives from T is not a T here,
// so a base view type never picks up a specialised template by accident.
class Templates {
public:
    static constexpr std::string_view RESOURCE_PATH = "templates";
    // The puzzle's pieces (cells, passengers, trains) and the level templates live in folders of
    // their own: tools that know only the interface load RESOURCE_PATH alone.
    static constexpr std::string_view PUZZLE_PATH = "puzzle";
    static constexpr std::string_view LEVELS_PATH = "levels";

    Templates();
    Templates(const Templates&) = delete;
    Templates& operator=(const Templates&) = delete;

    // The shared catalogue; loads RESOURCE_PATH from the content folder when none is known yet.
    static Templates& Instance();
    // The caller keeps ownership; catalogues loaded by Instance() live until the program ends.
    static void SetInstance(Templates* instance);

    // Loads every *.json document of `folder`. {"template": "Name"} references resolve against
    // the other templates by root name, wherever their files sort. A broken file is logged (one
    // line) and left out; the rest loads. Never none: a missing folder gives an empty catalogue.
    static std::unique_ptr<Templates> Load(const std::filesystem::path& folder);
    // The same over several folders, in the given order (a missing folder is one log line). After
    // loading, every component of every template gets its authoring check (OnValidate), once the
    // whole catalogue is there.
    static std::unique_ptr<Templates> Load(const std::vector<std::filesystem::path>& folders);
    // The shipped catalogue: RESOURCE_PATH, PUZZLE_PATH, then LEVELS_PATH, under the content folder.
    static std::unique_ptr<Templates> LoadShipped();

    void Initialize() { CacheTemplates(); }
    // Rebuilds the lookup maps from the catalogue list. Entries whose template is gone are
    // reported once ("Templates asset has null entries") and dropped.
    void CacheTemplates();

    // The first template of exactly type T (its single entry, else the first of its group).
    template <class T>
    static T* LoadTemplate() {
        if (auto single = _cachedTemplatesSingle.find(typeid(T)); single != _cachedTemplatesSingle.end()) {
            if (Component* found = single->second.Get()) return static_cast<T*>(found);
        }
        if (auto group = _cachedTemplatesGroups.find(typeid(T)); group != _cachedTemplatesGroups.end()) {
            for (const auto& entry : group->second) {
                if (Component* found = entry.Get()) return static_cast<T*>(found);
            }
        }
        return nullptr;
    }

    // The first template of exactly type T, in catalogue order, that satisfies `predicate(T&)`.
    template <class T, class Predicate>
    static T* LoadTemplate(Predicate&& predicate) {
        for (T* candidate : LoadAllTemplates<T>()) {
            if (predicate(*candidate)) return candidate;
        }
        return nullptr;
    }

    // Every template of exactly type T in catalogue order (a new list; empty when there is none).
    template <class T>
    static std::vector<T*> LoadAllTemplates() {
        std::vector<T*> all;
        if (auto group = _cachedTemplatesGroups.find(typeid(T)); group != _cachedTemplatesGroups.end()) {
            for (const auto& entry : group->second) {
                if (Component* found = entry.Get()) all.push_back(static_cast<T*>(found));
            }
        } else if (auto single = _cachedTemplatesSingle.find(typeid(T)); single != _cachedTemplatesSingle.end()) {
            if (Component* found = single->second.Get()) all.push_back(static_cast<T*>(found));
        }
        return all;
    }

    template <class T>
    static T* GetTemplate() {
        return LoadTemplate<T>();
    }

    // A copy of GetTemplate<T>() under `parent`, named and activated as asked; none (and one log
    // line) when the catalogue has no T.
    template <class T>
    static T* CopyTemplate(Transform* parent, std::string_view name, bool activate) {
        return SceneExtensionMethods::Copy<T>(GetTemplate<T>(), parent, name, activate);
    }

    // The catalogue list, in authored order.
    std::vector<Ref<Component>>& TemplateList() { return _templates; }
    const std::vector<std::string>& TemplatesPath() const { return _templatesPath; }
    Scene& Store() { return _store; }
    // A template's root object by name; none when unknown.
    GameObject* FindTemplate(std::string_view name) const;

private:
    void ValidateAll();

    Scene _store{"Templates"};
    std::vector<std::string> _templatesPath;
    std::vector<Ref<Component>> _templates;

    static inline std::unordered_map<std::type_index, Ref<Component>> _cachedTemplatesSingle;
    static inline std::unordered_map<std::type_index, std::vector<Ref<Component>>> _cachedTemplatesGroups;
};

}  // namespace fl
