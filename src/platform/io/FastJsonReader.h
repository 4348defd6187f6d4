#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/io/Json.h"
#include "platform/io/JsonDocument.h"

namespace fl {

// A one-pass JSON reader for the documents the game loads at start-up, in well under half the
// time of nlohmann's parser (which takes each byte through an input adapter). It builds a
// JsonDocument, and takes exactly the texts nlohmann's strict parser takes; the document shows the
// very same value: the same kind of number
// (unsigned for non-negative integers that fit 64 bits, integer for negative ones that fit, float
// otherwise, correctly rounded), the same escapes and UTF-8 checks, the last of repeated keys, a
// leading byte order mark skipped, nothing read after a zero byte that follows the document. It
// reports nothing: on any refusal the caller runs nlohmann's parser, which says what is wrong and
// where.
class FastJsonReader {
public:
    // None when the text is not one JSON document, or nests containers deeper than `depthLimit`.
    // On success the text moves into the document; on a refusal it is left as it was.
    static std::optional<JsonDocument> ReadDocument(std::string& text, int depthLimit);
    // The same, as an nlohmann value.
    static std::optional<Json> Read(std::string_view text, int depthLimit);

private:
    using Node = JsonDocument::Node;

    // A string's text ends in a zero byte: the reader's scans of strings stop there.
    FastJsonReader(const std::string& text, int depthLimit)
        : _begin(text.data()), _at(text.data()), _end(text.data() + text.size()), _depthLeft(depthLimit) {}

    bool ReadValue(Node& out);
    bool ReadObject(Node& out);
    bool ReadArray(Node& out);
    bool AfterItem(char close, bool& closed);
    std::string_view KeyOf(const Node& member) const;
    void SortMembers(std::size_t first);
    void PlaceChildren(Node& container, std::size_t first);
    bool ReadString(std::uint32_t& offset, std::uint32_t& size);
    bool ReadString(std::string& out);
    bool ReadEscape(std::string& out);
    bool ReadHex4(unsigned& codePoint);
    bool SkipUtf8Sequence();
    bool ReadNumber(Node& out);
    bool ReadLiteral(std::string_view word);
    // Most tokens are followed by no whitespace or by one space: those cases take a test or two.
    void SkipWhitespace() {
        if (_at != _end && *_at == ' ') ++_at;
        if (_at == _end || static_cast<unsigned char>(*_at) > ' ') return;
        SkipWhitespaceRun();
    }
    void SkipWhitespaceRun();

    const char* _begin;
    const char* _at;
    const char* _end;
    int _depthLeft;
    // The document's nodes, children before their parent.
    std::vector<Node> _nodes;
    // A child read, held with its siblings until its container closes.
    void Hold(const Node& child) {
        if (_pendingCount == _pending.size()) _pending.resize(2 * _pending.size());
        _pending[_pendingCount++] = child;
    }

    // Children of the containers being read, innermost last: the first _pendingCount entries. The
    // list only grows, so adding a child is a store.
    std::vector<Node> _pending;
    std::size_t _pendingCount = 0;
    // Strings with escapes, decoded; they follow the text in the document.
    std::string _decoded;
};

}  // namespace fl
