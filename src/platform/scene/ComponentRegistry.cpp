#include "platform/scene/ComponentRegistry.h"

#include <cstdio>

namespace fl {

ComponentRegistry& ComponentRegistry::Instance() {
    static ComponentRegistry registry;
    return registry;
}

bool ComponentRegistry::Add(Entry entry) {
    auto found = _byName.find(entry.name);
    if (found != _byName.end()) {
        // Several translation units register the same type; a different type under the same
        // name would make documents ambiguous, which is a programming error.
        if (found->second.type != entry.type) {
            std::fprintf(stderr, "[error] component name '%s' registered by two types\n", entry.name.c_str());
        }
        return false;
    }
    _nameByType.emplace(entry.type, entry.name);
    std::string key = entry.name;
    _byName.emplace(std::move(key), std::move(entry));
    return true;
}

const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view name) const {
    auto found = _byName.find(name);
    return found == _byName.end() ? nullptr : &found->second;
}

const ComponentRegistry::Entry* ComponentRegistry::Find(std::type_index type) const {
    auto name = _nameByType.find(type);
    return name == _nameByType.end() ? nullptr : Find(name->second);
}

}  // namespace fl
