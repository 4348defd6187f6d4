#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/io/Json.h"

namespace fl {

// A one-pass JSON reader for the documents the game loads at start-up, in well under half the
// time of nlohmann's parser (which takes each byte through an input adapter). It takes exactly
// the texts nlohmann's strict parser takes and builds the very same value: the same kind of number
// (unsigned for non-negative integers that fit 64 bits, integer for negative ones that fit, float
// otherwise, correctly rounded), the same escapes and UTF-8 checks, the last of repeated keys, a
// leading byte order mark skipped, nothing read after a zero byte that follows the document. It
// reports nothing: on any refusal the caller runs nlohmann's parser, which says what is wrong and
// where.
class FastJsonReader {
public:
    // None when the text is not one JSON document, or nests containers deeper than `depthLimit`.
    static std::optional<Json> Read(std::string_view text, int depthLimit);

private:
    FastJsonReader(std::string_view text, int depthLimit)
        : _at(text.data()), _end(text.data() + text.size()), _depthLeft(depthLimit) {}

    bool ReadValue(Json& out);
    bool ReadObject(Json& out);
    bool ReadArray(Json& out);
    bool ReadString(std::string& out);
    bool ReadEscape(std::string& out);
    bool ReadHex4(unsigned& codePoint);
    bool SkipUtf8Sequence();
    bool ReadNumber(Json& out);
    bool ReadLiteral(std::string_view word);
    void SkipWhitespace();

    const char* _at;
    const char* _end;
    int _depthLeft;
    // Items of the arrays being read, innermost last.
    std::vector<Json> _pending;
};

}  // namespace fl
