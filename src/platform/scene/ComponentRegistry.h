#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

namespace fl {

class Component;

// Component types by document name, so templates and scenes can be loaded from data.
class ComponentRegistry {
public:
    struct Entry {
        std::string name;
        std::type_index type;
        std::unique_ptr<Component> (*create)();
    };

    static ComponentRegistry& Instance();

    bool Add(Entry entry);
    const Entry* Find(std::string_view name) const;
    const Entry* Find(std::type_index type) const;

private:
    // Looked up by the document's text as it stands, without a string made for each lookup.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    std::unordered_map<std::string, Entry, NameHash, std::equal_to<>> _byName;
    std::unordered_map<std::type_index, std::string> _nameByType;
};

template <class T>
bool RegisterComponentType(const char* name) {
    return ComponentRegistry::Instance().Add(
        {name, std::type_index(typeid(T)), [] { return std::unique_ptr<Component>(new T()); }});
}

}  // namespace fl
