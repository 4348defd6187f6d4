#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/io/Format.h"
#include "platform/render/Sprite.h"
#include "platform/scene/EnumNames.h"

namespace fl {

// The sprite catalogue: every sprite the game looks up by name, plus the placeholder shown when a
// name is unknown. Shipped as content/sprites/Sprites.json:
//   {"_placeholder": {sprite}, "_sprites": [{sprite}, ...]}
//   sprite: {"name": "Soft", "texture": "ui", "rect": {"x": 0, "y": 0, "width": 64, "height": 64},
//            "pivot": [0.5, 0.5], "pixelsPerUnit": 100}
// Sprites naming the same texture share one Texture2D.
class GameResources {
public:
    static constexpr std::string_view RESOURCE_PATH = "sprites/Sprites.json";

    // The shared catalogue; loads RESOURCE_PATH from the content folder when none is known yet
    // (an unreadable file leaves an empty catalogue).
    static GameResources& Instance();
    // The caller keeps ownership; catalogues loaded by Instance() live until the program ends.
    static void SetInstance(GameResources* instance);

    // None when the file cannot be read or is not an object. A broken sprite entry is one log
    // line and is left out.
    static std::unique_ptr<GameResources> Load(const std::filesystem::path& file);

    // The first sprite with that name, else the placeholder (none when there is no placeholder).
    const Sprite* GetSprite(std::string_view key) const;

    // By the text form of `type`: an enumeration value's name (GameParamType::Soft -> "Soft").
    template <class T>
    const Sprite* GetSprite(const T& type) const {
        if constexpr (std::is_enum_v<T>) {
            return GetSprite(EnumName(type));
        } else {
            return GetSprite(std::string_view(ToText(type)));
        }
    }

    const std::vector<Sprite>& Sprites() const { return _sprites; }
    void SetSprites(std::vector<Sprite> sprites) { _sprites = std::move(sprites); }
    const std::optional<Sprite>& Placeholder() const { return _placeholder; }
    void SetPlaceholder(std::optional<Sprite> placeholder) { _placeholder = std::move(placeholder); }

private:
    std::vector<Sprite> _sprites;
    std::optional<Sprite> _placeholder;

};

}  // namespace fl
