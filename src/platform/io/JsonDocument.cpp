/*
 * Keeps a JSON document as one flat array of nodes plus one string holding key and string bytes,
 * and looks values up in it by index. Text goes to the quick reader first; what that refuses is
 * parsed by ParseJson, whose value Convert then flattens. The file readers chain ReadTextFile into
 * ParseJsonDocument, and the step that fails logs the error. Member and ToJson walk the finished
 * array, and both count on an object's members lying side by side in key order.
 */
#include "platform/io/JsonDocument.h"

#include <algorithm>
#include <utility>

#include "platform/io/FastJsonReader.h"
#include "platform/io/Log.h"

namespace fl {

namespace {

using Node = JsonDocument::Node;

// Lays out an nlohmann value breadth first, the root first: every container's children get their
// places side by side when the container is reached. No recursion, so a value built in memory may
// nest as deep as it likes.
JsonDocument Convert(const Json& root) {
    // For [1,{"a":2}] the array at 0 gets first 1 and size 2, the number sits at 1, the object at
    // 2 gets first 3 and size 1, and its member lands at 3 with key "a" stored in text.
    std::string text;
    std::vector<Node> nodes(1);
    std::vector<const Json*> values{&root};
    const auto store = [&text](std::string_view bytes, std::uint32_t& offset, std::uint32_t& size) {
        // Offsets are kept rather than pointers because text may move as it grows.
        offset = static_cast<std::uint32_t>(text.size());
        size = static_cast<std::uint32_t>(bytes.size());
        text += bytes;
    };
    // nodes and values grow by the same count in the same order, so values[i] is the source of
    // nodes[i]. The size is read afresh each round, and the loop ends once no container has added
    // children.
    for (std::size_t i = 0; i < values.size(); ++i) {
        const Json& value = *values[i];
        Node node = nodes[i];  // a copy: the array may grow below
        node.type = value.type();
        switch (value.type()) {
            case Json::value_t::boolean: node.boolean = value.get<bool>(); break;
            case Json::value_t::number_integer: node.integer = value.get<Json::number_integer_t>(); break;
            case Json::value_t::number_unsigned: node.unsignedInteger = value.get<Json::number_unsigned_t>(); break;
            case Json::value_t::number_float: node.floating = value.get<Json::number_float_t>(); break;
            case Json::value_t::string: store(value.get_ref<const std::string&>(), node.offset, node.size); break;
            case Json::value_t::array:
                node.first = static_cast<std::uint32_t>(nodes.size());
                node.size = static_cast<std::uint32_t>(value.size());
                nodes.resize(nodes.size() + value.size());
                for (const Json& item : value) values.push_back(&item);
                break;
            case Json::value_t::object: {
                node.first = static_cast<std::uint32_t>(nodes.size());
                node.size = static_cast<std::uint32_t>(value.size());
                nodes.resize(nodes.size() + value.size());
                // The map hands out its keys in ascending order, which is the order the binary
                // search in Member needs.
                std::uint32_t at = node.first;
                for (const auto& [key, member] : value.get_ref<const Json::object_t&>()) {
                    store(key, nodes[at].keyOffset, nodes[at].keySize);
                    ++at;
                    values.push_back(&member);
                }
                break;
            }
            default:
                // Binary and discarded values never come out of parsing text; they read as null.
                node.type = Json::value_t::null;
                break;
        }
        // The copy still carries the key offset and size that the parent object stored in this
        // slot, so writing it back whole does not lose them.
        nodes[i] = node;
    }
    return JsonDocument(std::move(text), std::move(nodes), 0);
}

}  // namespace

JsonDocument::JsonDocument(std::string text, std::vector<Node> nodes, std::uint32_t root)
    : _text(std::move(text)), _nodes(std::move(nodes)), _root(root) {
    // Guarantees that the root index has a node to refer to, even when the caller passes none.
    if (_nodes.empty()) {
        _nodes.emplace_back();
        _root = 0;
    }
}

JsonDocument JsonDocument::FromJson(const Json& value) { return Convert(value); }

JsonNode JsonNode::Member(std::string_view key) const {
    // A value that is not an object gives the same default node as a missing key, so callers
    // cannot tell the two apart by the result.
    if (!is_object()) return {};
    // Members are sorted by key; most objects hold a handful, where a walk that compares lengths
    // first settles most keys without looking at their text.
    const JsonDocument::Node& node = _document->_nodes[_index];
    const char* text = _document->_text.data();
    const auto keyOf = [&](std::uint32_t i) {
        const JsonDocument::Node& member = _document->_nodes[i];
        return std::string_view(text + member.keyOffset, member.keySize);
    };
    std::uint32_t low = node.first;
    std::uint32_t high = node.first + node.size;
    // Finds the first key not less than the wanted one. With first 10 and nine keys "a" to "i",
    // looking for "c" tries 14 ("e"), 12 ("c") and 11 ("b"), and ends with low at 12.
    if (node.size > 8) {
        while (low < high) {
            const std::uint32_t middle = low + (high - low) / 2;
            if (keyOf(middle) < key) {
                low = middle + 1;
            } else {
                high = middle;
            }
        }
        // A key sorting after all members leaves low one past the range, where the slot belongs to
        // another container or lies beyond the array, so the bound is tested before keyOf reads
        // it.
        return low < node.first + node.size && keyOf(low) == key ? JsonNode(_document, low) : JsonNode{};
    }
    for (std::uint32_t i = low; i < high; ++i) {
        const JsonDocument::Node& member = _document->_nodes[i];
        if (member.keySize == key.size() &&
            std::char_traits<char>::compare(text + member.keyOffset, key.data(), key.size()) == 0) {
            return JsonNode(_document, i);
        }
    }
    return {};
}

// Unlike Convert this recurses, once per level of nesting, so stack use grows with the depth of
// the document.
Json JsonNode::ToJson() const {
    switch (type()) {
        case Json::value_t::boolean: return Bool();
        case Json::value_t::number_integer: return Integer();
        case Json::value_t::number_unsigned: return Unsigned();
        case Json::value_t::number_float: return Float();
        case Json::value_t::string: return std::string(String());
        case Json::value_t::array: {
            Json array = Json::array();
            auto& items = array.get_ref<Json::array_t&>();
            items.reserve(size());
            for (const JsonNode item : *this) items.push_back(item.ToJson());
            return array;
        }
        case Json::value_t::object: {
            Json object = Json::object();
            // Working on the map itself allows the end hint, which makes each insertion constant
            // time as long as keys arrive in ascending order.
            auto& members = object.get_ref<Json::object_t&>();
            // Already in the map's order: each member goes in at the end.
            for (const JsonNode member : *this) members.emplace_hint(members.end(), member.Key(), member.ToJson());
            return object;
        }
        default: return nullptr;
    }
}

std::optional<JsonDocument> ParseJsonDocument(std::string text, std::string_view sourceName) {
    std::string error;
    std::optional<JsonDocument> document = ParseJsonDocument(std::move(text), sourceName, error);
    if (!document) Log::Error(error);
    return document;
}

std::optional<JsonDocument> ParseJsonDocument(std::string text, std::string_view sourceName, std::string& error) {
    // Tested before either parser sees the text; nodes hold their offsets and sizes in 32 bits.
    if (text.size() > JsonDocument::MAX_TEXT_BYTES) {
        error = std::string(sourceName) + ": larger than " + std::to_string(JsonDocument::MAX_TEXT_BYTES) + " bytes";
        return std::nullopt;
    }
    // The fallback reads the same text again, so it must still be whole after a refusal here.
    if (std::optional<JsonDocument> document = FastJsonReader::ReadDocument(text, MAX_JSON_DEPTH)) return document;
    // What the quick reader refuses goes the full way, which says what is wrong and where.
    std::optional<Json> value = ParseJson(text, sourceName, error);
    // ParseJson has already filled in error by now.
    if (!value) return std::nullopt;
    return JsonDocument::FromJson(*value);
}

std::optional<JsonDocument> ReadJsonDocumentFile(const std::filesystem::path& path) {
    std::optional<std::string> text = ReadTextFile(path);
    if (!text) return std::nullopt;
    // A read failure was logged by ReadTextFile and a parse failure is logged in this call, so
    // either way there is one line.
    return ParseJsonDocument(std::move(*text), path.string());
}

std::optional<JsonDocument> ReadJsonDocumentObjectFile(const std::filesystem::path& path) {
    std::optional<JsonDocument> document = ReadJsonDocumentFile(path);
    // An empty result has been logged already; only a document with the wrong kind of root is
    // reported here.
    if (document && !document->Root().is_object()) {
        Log::Error(path.string() + ": expected an object, got " + std::string(JsonTypeName(document->Root())));
        return std::nullopt;
    }
    return document;
}

std::string_view JsonTypeName(JsonNode value) {
    switch (value.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::object: return "object";
        case Json::value_t::array: return "array";
        case Json::value_t::string: return "string";
        case Json::value_t::boolean: return "boolean";
        case Json::value_t::binary: return "binary";
        case Json::value_t::discarded: return "discarded";
        // Signed, unsigned and floating values all end up here, so messages do not depend on how a
        // number is stored.
        default: return "number";
    }
}

}  // namespace fl
