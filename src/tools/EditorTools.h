#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Sprite.h"

namespace fl {

// Authoring-time asset helpers. The running game has no asset database, so searches find nothing.
class EditorTools {
public:
    enum class FilterTypes { AudioClip = 0, Template = 1, Sprite = 2, Texture = 3 };

    // A sprite covering the whole texture, pivot at its centre.
    static Sprite CreateSprite(const std::shared_ptr<const Texture2D>& texture2D, float pixelPerUnit);

    // Asset search in the given folders; outside the authoring tool there is nothing to search.
    template <class T>
    static T* Find(const std::vector<std::string>& /*paths*/, FilterTypes /*filter*/) {
        return nullptr;
    }

    static const std::string& FileFilter(FilterTypes filter) { return _fileFilters.at(filter); }

private:
    static inline const std::map<FilterTypes, std::string> _fileFilters = {
        {FilterTypes::AudioClip, "t:AudioClip"},
        {FilterTypes::Template, "t:Template"},
        {FilterTypes::Sprite, "t:Sprite"},
        {FilterTypes::Texture, "t:Texture"},
    };
};

}  // namespace fl
