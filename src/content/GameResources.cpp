/*
 * Loads the sprite catalogue from a JSON document and finds sprites by name. Load walks the
 * top-level fields and hands the sprite objects to one SpriteReader, which checks them, converts
 * them and remembers the textures it has made. Entries that cannot be used are logged and left out
 * while loading goes on. GetSprite then searches the finished list and falls back to the
 * placeholder.
 */
#include "content/GameResources.h"

#include "content/SharedAsset.h"

#include <map>

#include "content/ContentFolder.h"
#include "platform/io/Json.h"
#include "platform/io/JsonDocument.h"
#include "platform/io/Log.h"
#include "platform/scene/SceneDocument.h"

namespace fl {
namespace {

struct RectRecord {
    float x = 0.f;
    float y = 0.f;
    float width = 0.f;
    float height = 0.f;
    void Fields(FieldVisitor& v) {
        v("x", x);
        v("y", y);
        v("width", width);
        v("height", height);
    }
};

// The document form of one sprite; the texture is named, not embedded.
struct SpriteRecord {
    std::string name;
    std::string texture;
    RectRecord rect;
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.f;
    void Fields(FieldVisitor& v) {
        v("name", name);
        v("texture", texture);
        v("rect", rect);
        v("pivot", pivot);
        v("pixelsPerUnit", pixelsPerUnit);
    }
};

// Use one reader for a whole document: its texture map is what lets the placeholder and the listed
// sprites share textures.
class SpriteReader {
public:
    explicit SpriteReader(std::string source) : _context{std::move(source), {}} {}

    // `where` is the entry's place in the document and serves only the log messages. An empty
    // result means the reason has already been logged.
    std::optional<Sprite> Read(JsonNode json, const std::string& where) {
        if (!json.is_object()) {
            Log::Error(_context.source + ": " + where + ": expected a sprite object, got " +
                       std::string(JsonTypeName(json)) + "; skipped");
            return std::nullopt;
        }
        SpriteRecord record;
        ReadRecord(json, record, _context, where);
        if (record.name.empty()) {
            Log::Error(_context.source + ": " + where + ": sprite without a name; skipped");
            return std::nullopt;
        }
        Sprite sprite;
        sprite.name = record.name;
        sprite.texture = TextureNamed(record.texture);
        sprite.rect = Rect(record.rect.x, record.rect.y, record.rect.width, record.rect.height);
        sprite.pivot = record.pivot;
        sprite.pixelsPerUnit = record.pixelsPerUnit;
        return sprite;
    }

private:
    std::shared_ptr<const Texture2D> TextureNamed(const std::string& name) {
        // A sprite that names no texture is still kept; its texture pointer is null.
        if (name.empty()) return nullptr;
        // operator[] inserts a null pointer for a new name, and the next line fills it, so later
        // requests for that name get the same object.
        auto& texture = _textures[name];
        if (!texture) texture = std::make_shared<const Texture2D>(Texture2D{name, 0, 0});
        return texture;
    }

    DocumentContext _context;
    std::map<std::string, std::shared_ptr<const Texture2D>> _textures;
};

}  // namespace

GameResources& GameResources::Instance() { return SharedAsset<GameResources>::Get(); }

void GameResources::SetInstance(GameResources* instance) { SharedAsset<GameResources>::Set(instance); }

std::unique_ptr<GameResources> GameResources::Load(const std::filesystem::path& file) {
    const auto document = ReadJsonDocumentObjectFile(file);
    if (!document) return nullptr;
    const std::string source = file.string();
    auto resources = std::make_unique<GameResources>();
    SpriteReader reader(source);
    for (const JsonNode value : document->Root()) {
        const std::string_view key = value.Key();
        if (key == "_placeholder") {
            // An explicit null is accepted silently and leaves the catalogue without a
            // placeholder.
            if (!value.is_null()) resources->_placeholder = reader.Read(value, "_placeholder");
        } else if (key == "_sprites") {
            if (!value.is_array()) {
                Log::Error(source + ": _sprites: expected an array, got " + std::string(JsonTypeName(value)));
                // Only this field is dropped; the remaining fields are still read and the
                // catalogue is still returned.
                continue;
            }
            for (size_t i = 0; i < value.size(); ++i) {
                // The index is the position in the document. After a skipped entry it no longer
                // matches the position in _sprites.
                if (auto sprite = reader.Read(value[i], "_sprites[" + std::to_string(i) + "]")) {
                    resources->_sprites.push_back(std::move(*sprite));
                }
            }
        } else {
            Log::Warning(source + ": unknown field '" + std::string(key) + "' ignored");
        }
    }
    return resources;
}

// The result points into this catalogue, so it must not be kept across SetSprites or
// SetPlaceholder.
const Sprite* GameResources::GetSprite(std::string_view key) const {
    for (const auto& sprite : _sprites) {
        if (sprite.name == key) return &sprite;
    }
    return _placeholder ? &*_placeholder : nullptr;
}

}  // namespace fl
