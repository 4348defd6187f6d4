/*
 * Checks the shipped files against each other, without starting the engine. The first test gathers
 * the sprite names that the JSON documents mention, then requires each to be in the catalogue and
 * each catalogue rectangle to lie inside its PNG atlas. The second test reads the level documents
 * and compares the start tile in the board's text rows with the position of the mark placed in the
 * scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "balance/GameParamType.h"
#include "content/ContentFolder.h"
#include "content/GameResources.h"
#include "platform/io/Json.h"
#include "platform/io/LogCapture.h"
#include "platform/scene/EnumNames.h"
#include "platform/ui/RichText.h"

namespace fl::test {
namespace {

namespace fs = std::filesystem;

// Width and height from a PNG's header, none when the file is missing or no PNG.
std::optional<std::pair<uint32_t, uint32_t>> PngSize(const fs::path& file) {
    // Binary mode matters because the signature contains a carriage return and line feed, which
    // text mode may change on some platforms.
    std::ifstream in(file, std::ios::binary);
    // The signature takes 8 bytes, the length and type of the first chunk another 8, and then
    // width and height follow with 4 each: 24 in all.
    std::array<unsigned char, 24> header{};
    // This one check covers both a file that did not open and one that is too short.
    if (!in.read(reinterpret_cast<char*>(header.data()), header.size()))
        return std::nullopt;
    static constexpr std::array<unsigned char, 8> SIGNATURE{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(SIGNATURE.begin(), SIGNATURE.end(), header.begin()))
        return std::nullopt;
    // PNG stores numbers with the highest byte first: the bytes 0, 0, 2, 0 make 512. The cast
    // comes before the shift because a plain byte would become a signed int, which a shift by 24
    // can overflow.
    auto word = [&](size_t at) {
        return uint32_t(header[at]) << 24 | uint32_t(header[at + 1]) << 16 | uint32_t(header[at + 2]) << 8 |
               uint32_t(header[at + 3]);
    };
    return std::make_pair(word(16), word(20));
}

// Sprite names a document uses: image and sprite renderer fields, and sprite tags inside texts.
void CollectSpriteNames(const Json& json, std::set<std::string>& names) {
    if (json.is_object()) {
        for (const auto& item : json.items()) {
            // An empty string means that no sprite is set, so it is not collected as a name.
            if (item.key() == "_sprite" && item.value().is_string() &&
                !item.value().get<std::string>().empty())
                names.insert(item.value().get<std::string>());
            // The value is walked whatever its key is, since sprites also occur in nested objects
            // and in the texts of other fields.
            CollectSpriteNames(item.value(), names);
        }
    } else if (json.is_array()) {
        for (const auto& value : json)
            CollectSpriteNames(value, names);
    } else if (json.is_string()) {
        for (const auto& piece : RichText::Parse(json.get<std::string>())) {
            if (piece.kind == RichText::Item::Kind::Sprite)
                names.insert(piece.spriteName);
        }
    }
}

// The helper returns a value, so it can use EXPECT but not ASSERT, which needs a void function. A
// document that cannot be read is recorded as a failure and the walk goes on.
std::set<std::string> SpriteNamesOfTheShippedContent() {
    // Names the code asks for by a currency's name (counters, prices, flying rewards).
    std::set<std::string> names{std::string(EnumName(GameParamType::Soft)),
                                std::string(EnumName(GameParamType::Hard))};
    for (const char* folder : {"ui", "templates", "scenes", "puzzle", "levels", "localization", "settings"}) {
        // The iterator throws if one of these folders is missing, which fails the test instead of
        // quietly checking less.
        for (const auto& entry : fs::recursive_directory_iterator(ContentFolder::PathOf(folder))) {
            if (entry.path().extension() != ".json")
                continue;
            auto document = ReadJsonFile(entry.path());
            EXPECT_TRUE(document.has_value()) << entry.path();
            if (document)
                CollectSpriteNames(*document, names);
        }
    }
    return names;
}

TEST(ShippedSprites, EveryNameTheContentUsesIsDrawnInsideItsAtlas) {
    LogCapture log;
    auto catalogue = GameResources::Load(ContentFolder::PathOf(GameResources::RESOURCE_PATH));
    ASSERT_NE(catalogue, nullptr);
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().text;
    ASSERT_TRUE(catalogue->Placeholder().has_value());

    const std::set<std::string> used = SpriteNamesOfTheShippedContent();
    // The walk found the documents: names from windows, tiles and the task display.
    for (const char* known : {"WindowBody", "ButtonBack", "TargetMark", "Tick", "LoadingBack"})
        EXPECT_TRUE(used.count(known)) << known;
    for (const std::string& name : used) {
        const Sprite* sprite = catalogue->GetSprite(name);
        // GetSprite answers an unknown name with the placeholder, so a non-null result proves
        // nothing; the name has to be compared too.
        EXPECT_TRUE(sprite && sprite->name == name)
            << "no sprite '" << name << "' in " << GameResources::RESOURCE_PATH;
    }

    // The list holds pointers into the catalogue, which stays alive and unchanged until the test
    // ends. The placeholder is added by hand because it is not part of Sprites().
    std::vector<const Sprite*> all{&*catalogue->Placeholder()};
    for (const Sprite& sprite : catalogue->Sprites())
        all.push_back(&sprite);
    for (const Sprite* sprite : all) {
        // This has to stop the test, since the next line reads through the texture.
        ASSERT_TRUE(sprite->texture) << sprite->name;
        const auto atlas = ContentFolder::PathOf("sprites/" + sprite->texture->name + ".png");
        const auto size = PngSize(atlas);
        ASSERT_TRUE(size.has_value()) << sprite->name << ": no atlas " << atlas;
        const Rect& rect = sprite->rect;
        // The far edge may touch the border: x 64 with width 32 fits an atlas 96 pixels wide, but
        // not one of 95.
        EXPECT_TRUE(rect.x >= 0 && rect.y >= 0 && rect.width > 0 && rect.height > 0 &&
                    rect.x + rect.width <= float(size->first) && rect.y + rect.height <= float(size->second))
            << sprite->name << " lies outside " << atlas.filename() << " (" << size->first << " x "
            << size->second << ")";
    }
}

// The object named `name` in a document tree, depth first.
const Json* FindObject(const Json& json, std::string_view name) {
    // An object is tested before its children, so the outermost match on a branch wins. One
    // without a name reads as an empty string.
    if (json.value("name", std::string()) == name)
        return &json;
    if (!json.contains("children") || !json["children"].is_array())
        return nullptr;
    for (const Json& child : json["children"]) {
        // The result points into the document that was passed in, so the document has to outlive
        // it.
        if (const Json* found = FindObject(child, name))
            return found;
    }
    return nullptr;
}

TEST(ShippedSprites, EveryLevelMarksItsStartTile) {
    int levels = 0;
    for (const auto& entry : fs::directory_iterator(ContentFolder::PathOf("levels"))) {
        if (entry.path().extension() != ".json")
            continue;
        ++levels;
        const auto document = ReadJsonFile(entry.path());
        ASSERT_TRUE(document.has_value()) << entry.path();
        const Json* grid = FindObject(*document, "Grid");
        ASSERT_NE(grid, nullptr) << entry.path();
        const Json* layout = nullptr;
        for (const Json& component : (*grid)["components"]) {
            // The loop does not stop at a match, so with several layouts the last one would be
            // used.
            if (component.value("type", std::string()) == "BoardLayout")
                layout = &component;
        }
        ASSERT_NE(layout, nullptr) << entry.path();
        const auto rows = (*layout)["_rows"].get<std::vector<std::string>>();
        const float cellSize = (*layout)["_cellSize"].get<float>();
        std::optional<std::pair<size_t, size_t>> start;  // column, row (the last string is row 0)
        for (size_t line = 0; line < rows.size(); ++line) {
            if (const size_t column = rows[line].find('S'); column != std::string::npos)
                start = std::make_pair(column, rows.size() - 1 - line);
        }
        ASSERT_TRUE(start.has_value()) << entry.path();
        // The search starts at the grid, so a mark placed elsewhere in the level does not count.
        const Json* mark = FindObject(*grid, "StartMark");
        ASSERT_NE(mark, nullptr) << entry.path() << ": no StartMark under the grid";
        const auto position = (*mark)["position"].get<std::vector<float>>();
        ASSERT_EQ(position.size(), 3u) << entry.path();
        // Columns run along the first coordinate and rows along the third. With a cell size of 2,
        // column 3 must sit at 6. The second coordinate is not compared.
        EXPECT_FLOAT_EQ(position[0], float(start->first) * cellSize) << entry.path();
        EXPECT_FLOAT_EQ(position[2], float(start->second) * cellSize) << entry.path();
    }
    // Without this an empty folder would pass, because the loop would have checked nothing.
    EXPECT_GT(levels, 0);
}

}  // namespace
}  // namespace fl::test
