#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/io/Json.h"

namespace fl {

class JsonDocument;

// One value of a JsonDocument, 24 bytes.
struct JsonDocumentNode {
    Json::value_t type = Json::value_t::null;
    // Children of an object or array; bytes of a string.
    std::uint32_t size = 0;
    // An object member's key, as an offset into the text.
    std::uint32_t keyOffset = 0;
    std::uint32_t keySize = 0;
    union {
        bool boolean;
        std::int64_t integer;
        std::uint64_t unsignedInteger;
        double floating;
        std::uint32_t first;   // an object's or array's first child
        std::uint32_t offset;  // a string's first byte in the text
    };
    JsonDocumentNode() : unsignedInteger(0) {}
};

// One value of a JsonDocument, as nlohmann would show it: the same kinds (a non-negative integer
// that fits 64 bits is unsigned, a negative one is an integer, anything else a float), the same
// type names, and an object's members sorted by key bytes with the last of repeated keys kept,
// the order std::map gives. A handle is two words and copies freely; it lives as long as its
// document is neither moved nor destroyed. An empty handle (a member that is not there) is false.
class JsonNode {
public:
    JsonNode() = default;

    explicit operator bool() const { return _document != nullptr; }
    Json::value_t type() const;
    bool is_null() const { return type() == Json::value_t::null; }
    bool is_boolean() const { return type() == Json::value_t::boolean; }
    bool is_string() const { return type() == Json::value_t::string; }
    bool is_array() const { return type() == Json::value_t::array; }
    bool is_object() const { return type() == Json::value_t::object; }
    bool is_number() const { return is_number_integer() || is_number_float(); }
    // As nlohmann: unsigned numbers are integers too.
    bool is_number_integer() const {
        return type() == Json::value_t::number_integer || type() == Json::value_t::number_unsigned;
    }
    bool is_number_unsigned() const { return type() == Json::value_t::number_unsigned; }
    bool is_number_float() const { return type() == Json::value_t::number_float; }

    // Members of an object or items of an array; 0 for anything else.
    std::size_t size() const;
    bool empty() const { return size() == 0; }
    // The i-th item of an array, or the i-th member (in key order) of an object.
    JsonNode operator[](std::size_t index) const;
    // A member of an object, or an empty handle when absent or when this is not an object.
    JsonNode Member(std::string_view key) const;
    // The key of an object's member (empty for anything else).
    std::string_view Key() const;

    // The value itself; each is only meaningful for its own kind, as nlohmann's get_ref.
    bool Bool() const;
    std::string_view String() const;
    std::int64_t Integer() const;
    std::uint64_t Unsigned() const;
    double Float() const;
    // The number converted to T as nlohmann's get<T>() converts it (from whichever kind it is).
    template <class T>
    T Number() const {
        switch (type()) {
            case Json::value_t::number_unsigned: return static_cast<T>(Unsigned());
            case Json::value_t::number_integer: return static_cast<T>(Integer());
            case Json::value_t::number_float: return static_cast<T>(Float());
            default: return T{};
        }
    }

    class Iterator {
    public:
        Iterator(const JsonDocument* document, std::uint32_t index) : _document(document), _index(index) {}
        JsonNode operator*() const { return JsonNode(_document, _index); }
        Iterator& operator++() {
            ++_index;
            return *this;
        }
        bool operator==(const Iterator& other) const { return _index == other._index; }
        bool operator!=(const Iterator& other) const { return _index != other._index; }

    private:
        const JsonDocument* _document;
        std::uint32_t _index;
    };
    // Items of an array or members of an object, in order; nothing for other kinds.
    Iterator begin() const;
    Iterator end() const;

    // A real nlohmann value of this node and everything under it.
    Json ToJson() const;

private:
    friend class JsonDocument;
    JsonNode(const JsonDocument* document, std::uint32_t index) : _document(document), _index(index) {}
    const JsonDocumentNode& Data() const;

    const JsonDocument* _document = nullptr;
    std::uint32_t _index = 0;
};

// A parsed JSON text, read-only: every value is one small node in a single array (the children of
// an object or array side by side), and strings are views into the document's own copy of the
// text, escapes decoded in place (a decoded string is never longer than its escaped form). No
// allocation per value, so a document is quick to build and to free. Built by FastJsonReader.
class JsonDocument {
public:
    using Node = JsonDocumentNode;
    // Nodes address the text, and the decoded strings after it, by 32-bit offsets; decoded strings
    // are never longer than their text, so a text may take half of that range.
    static constexpr std::size_t MAX_TEXT_BYTES = UINT32_MAX / 2;

    JsonDocument() = default;
    // `nodes` address `text` by offsets; `root` is the index of the top value.
    JsonDocument(std::string text, std::vector<Node> nodes, std::uint32_t root);
    // The same value as a document (for callers and tests that hold an nlohmann value).
    static JsonDocument FromJson(const Json& value);

    JsonNode Root() const { return JsonNode(this, _root); }
    Json ToJson() const { return Root().ToJson(); }

private:
    friend class JsonNode;

    std::string _text;
    // An empty document holds one null.
    std::vector<Node> _nodes{Node{}};
    std::uint32_t _root = 0;
};

// The small accessors are inline: a reader calls them for every value it looks at.
inline const JsonDocumentNode& JsonNode::Data() const { return _document->_nodes[_index]; }

inline Json::value_t JsonNode::type() const { return _document ? Data().type : Json::value_t::null; }

inline std::size_t JsonNode::size() const {
    return is_array() || is_object() ? Data().size : 0;
}

inline JsonNode JsonNode::operator[](std::size_t index) const {
    if (index >= size()) return {};
    return JsonNode(_document, Data().first + static_cast<std::uint32_t>(index));
}

inline std::string_view JsonNode::Key() const {
    if (!_document) return {};
    return {_document->_text.data() + Data().keyOffset, Data().keySize};
}

inline bool JsonNode::Bool() const { return is_boolean() && Data().boolean; }

inline std::string_view JsonNode::String() const {
    if (!is_string()) return {};
    return {_document->_text.data() + Data().offset, Data().size};
}

inline std::int64_t JsonNode::Integer() const {
    return type() == Json::value_t::number_integer ? Data().integer : 0;
}

inline std::uint64_t JsonNode::Unsigned() const {
    return type() == Json::value_t::number_unsigned ? Data().unsignedInteger : 0;
}

inline double JsonNode::Float() const { return is_number_float() ? Data().floating : 0.0; }

inline JsonNode::Iterator JsonNode::begin() const { return Iterator(_document, size() ? Data().first : 0); }

inline JsonNode::Iterator JsonNode::end() const {
    const std::size_t count = size();
    return Iterator(_document, count ? Data().first + static_cast<std::uint32_t>(count) : 0);
}

// Parses a whole document into a JsonDocument. Takes exactly what ParseJson takes, and on bad
// text logs (or puts into `error`) the very same line ParseJson would. A text larger than
// JsonDocument::MAX_TEXT_BYTES is refused with "<sourceName>: larger than N bytes".
std::optional<JsonDocument> ParseJsonDocument(std::string text, std::string_view sourceName);
std::optional<JsonDocument> ParseJsonDocument(std::string text, std::string_view sourceName, std::string& error);

// As ReadJsonFile and ReadJsonObjectFile, with the same error lines, into a JsonDocument.
std::optional<JsonDocument> ReadJsonDocumentFile(const std::filesystem::path& path);
std::optional<JsonDocument> ReadJsonDocumentObjectFile(const std::filesystem::path& path);

// "object", "array", "string", "boolean", "number", "null", as JsonTypeName says them.
std::string_view JsonTypeName(JsonNode value);

}  // namespace fl
