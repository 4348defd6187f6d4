#include "platform/io/FastJsonReader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <system_error>
#include <utility>

#include "platform/container/StableSort.h"

namespace fl {

namespace {

// Bytes a string takes as they stand: printable ASCII other than the quote and the backslash.
// Control characters are refused and bytes from 0x80 on start a UTF-8 sequence to check.
constexpr std::array<bool, 256> PLAIN_STRING_BYTES = [] {
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 0x80; ++c) plain[c] = c != '"' && c != '\\';
    return plain;
}();

constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

// Eight bytes of text at once, for runs of indentation.
constexpr std::uint64_t ONES = 0x0101010101010101ull;
constexpr std::uint64_t SPACES = ONES * ' ';

std::uint64_t LoadWord(const char* at) {
    std::uint64_t word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

constexpr bool WORDS_IN_TEXT_ORDER = std::endian::native == std::endian::little;

// Past the spaces from `at` on.
const char* SkipSpaces(const char* at, const char* end) {
    if constexpr (WORDS_IN_TEXT_ORDER) {
        while (end - at >= 8) {
            // A byte that is not a space differs from it somewhere: the lowest one is the first.
            if (const std::uint64_t other = LoadWord(at) ^ SPACES) return at + std::countr_zero(other) / 8;
            at += 8;
        }
    }
    while (at != end && *at == ' ') ++at;
    return at;
}

// Past the bytes from `at` on that a string takes as they stand. Authored strings are short:
// a byte at a time beats any wider test here. The text ends in a zero byte, which no string takes
// as it stands, so the run needs no test for the end of the text.
const char* SkipPlainStringBytes(const char* at) {
    while (PLAIN_STRING_BYTES[static_cast<unsigned char>(*at)]) ++at;
    return at;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The powers of ten a double holds exactly.
constexpr double EXACT_POWERS_OF_TEN[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                          1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int MAX_EXACT_POWER = 22;
// Up to 15 significant digits the digits make an integer below 2^53, which a double holds exactly.
constexpr int MAX_EXACT_DIGITS = 15;

// A number already checked to be well-formed, when it is short: its digits and its power of ten
// are then both exact doubles, and the one product or quotient of them is correctly rounded, the
// very value from_chars gives. False (and `out` untouched) for anything longer.
bool ReadShortDecimal(const char* at, const char* end, double& out) {
    const bool negative = *at == '-';
    if (negative) ++at;
    std::uint64_t digits = 0;
    int significant = 0;
    int exponent = 0;
    const auto take = [&](char c) {
        if (digits != 0 || c != '0') ++significant;
        digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
    };
    for (; at != end && IsDigit(*at); ++at) take(*at);
    if (at != end && *at == '.') {
        for (++at; at != end && IsDigit(*at); ++at) {
            take(*at);
            --exponent;
        }
    }
    if (significant > MAX_EXACT_DIGITS) return false;
    if (at != end) {
        ++at;  // the 'e' or 'E'
        const bool negativeExponent = *at == '-';
        if (*at == '+' || *at == '-') ++at;
        int written = 0;
        for (; at != end; ++at) {
            written = written * 10 + (*at - '0');
            if (written > 2 * MAX_EXACT_POWER) return false;
        }
        exponent += negativeExponent ? -written : written;
    }
    if (exponent < -MAX_EXACT_POWER || exponent > MAX_EXACT_POWER) return false;
    const double value = static_cast<double>(digits);
    const double scaled = exponent < 0 ? value / EXACT_POWERS_OF_TEN[-exponent] : value * EXACT_POWERS_OF_TEN[exponent];
    out = negative ? -scaled : scaled;
    return true;
}

void AppendUtf8(std::string& out, unsigned codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        const char bytes[] = {static_cast<char>(0xC0 | (codePoint >> 6)),
                              static_cast<char>(0x80 | (codePoint & 0x3F))};
        out.append(bytes, 2);
    } else if (codePoint < 0x10000) {
        const char bytes[] = {static_cast<char>(0xE0 | (codePoint >> 12)),
                              static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)),
                              static_cast<char>(0x80 | (codePoint & 0x3F))};
        out.append(bytes, 3);
    } else {
        const char bytes[] = {static_cast<char>(0xF0 | (codePoint >> 18)),
                              static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)),
                              static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)),
                              static_cast<char>(0x80 | (codePoint & 0x3F))};
        out.append(bytes, 4);
    }
}

}  // namespace

std::optional<JsonDocument> FastJsonReader::ReadDocument(std::string& text, int depthLimit) {
    if (text.size() > JsonDocument::MAX_TEXT_BYTES) return std::nullopt;
    FastJsonReader reader(text, depthLimit);
    // Authored documents take about 13 bytes a value: room for nearly all without regrowing.
    reader._nodes.reserve(text.size() / 12 + 8);
    reader._pending.resize(64);
    if (text.starts_with(BYTE_ORDER_MARK)) reader._at += BYTE_ORDER_MARK.size();
    reader.SkipWhitespace();
    Node root;
    if (!reader.ReadValue(root)) return std::nullopt;
    reader.SkipWhitespace();
    // nlohmann takes a zero byte for the end of the text, as it would end a C string.
    if (reader._at != reader._end && *reader._at != '\0') return std::nullopt;
    // Children come before their parent, so the root is last.
    reader._nodes.push_back(root);
    text += reader._decoded;
    const auto rootIndex = static_cast<std::uint32_t>(reader._nodes.size() - 1);
    return JsonDocument(std::move(text), std::move(reader._nodes), rootIndex);
}

std::optional<Json> FastJsonReader::Read(std::string_view text, int depthLimit) {
    std::string copy(text);
    const std::optional<JsonDocument> document = ReadDocument(copy, depthLimit);
    if (!document) return std::nullopt;
    return document->ToJson();
}

void FastJsonReader::SkipWhitespaceRun() {
    while (_at != _end) {
        const char c = *_at;
        if (c == ' ') {
            // Authored documents are indented with spaces: a run goes a word at a time.
            ++_at;
            if (_at != _end && *_at == ' ') _at = SkipSpaces(_at + 1, _end);
        } else if (c == '\n' || c == '\r' || c == '\t') {
            ++_at;
        } else {
            return;
        }
    }
}

bool FastJsonReader::ReadValue(Node& out) {
    if (_at == _end) return false;
    switch (*_at) {
        case '{':
            return ReadObject(out);
        case '[':
            return ReadArray(out);
        case '"':
            ++_at;
            out.type = Json::value_t::string;
            return ReadString(out.offset, out.size);
        case 't':
            out.type = Json::value_t::boolean;
            out.boolean = true;
            return ReadLiteral("true");
        case 'f':
            out.type = Json::value_t::boolean;
            out.boolean = false;
            return ReadLiteral("false");
        case 'n':
            out.type = Json::value_t::null;
            return ReadLiteral("null");
        default:
            return ReadNumber(out);
    }
}

std::string_view FastJsonReader::KeyOf(const Node& member) const {
    const std::size_t textSize = static_cast<std::size_t>(_end - _begin);
    const char* base = member.keyOffset < textSize ? _begin + member.keyOffset
                                                   : _decoded.data() + (member.keyOffset - textSize);
    return {base, member.keySize};
}

// The members read last (from `first` on) in std::map's order: sorted by key bytes, and of
// repeated keys only the last, as nlohmann keeps them.
void FastJsonReader::SortMembers(std::size_t first) {
    // Keys are short and mostly differ early: byte by byte in place, in the order of their bytes.
    const auto less = [this](const Node& a, const Node& b) {
        const std::string_view first = KeyOf(a);
        const std::string_view second = KeyOf(b);
        const std::size_t common = std::min(first.size(), second.size());
        for (std::size_t i = 0; i < common; ++i) {
            if (first[i] != second[i]) return static_cast<unsigned char>(first[i]) < static_cast<unsigned char>(second[i]);
        }
        return first.size() < second.size();
    };
    const auto begin = _pending.begin() + static_cast<std::ptrdiff_t>(first);
    const auto end = _pending.begin() + static_cast<std::ptrdiff_t>(_pendingCount);
    if (end - begin > 32) {
        std::stable_sort(begin, end, less);
    } else {
        // Authored objects are small and often in order already.
        StableSortInPlace(begin, end, less);
    }
    std::size_t kept = first;
    for (std::size_t i = first; i < _pendingCount; ++i) {
        if (i + 1 < _pendingCount && KeyOf(_pending[i]) == KeyOf(_pending[i + 1])) continue;
        _pending[kept++] = _pending[i];
    }
    _pendingCount = kept;
}

// The children waiting from `first` on move side by side into the document.
void FastJsonReader::PlaceChildren(Node& container, std::size_t first) {
    container.first = static_cast<std::uint32_t>(_nodes.size());
    container.size = static_cast<std::uint32_t>(_pendingCount - first);
    _nodes.insert(_nodes.end(), _pending.begin() + static_cast<std::ptrdiff_t>(first),
                  _pending.begin() + static_cast<std::ptrdiff_t>(_pendingCount));
    _pendingCount = first;
}

// After an item of an object or an array: at its closing bracket (`closed`), or at a comma with
// the whitespace after it skipped; anything else is refused.
bool FastJsonReader::AfterItem(char close, bool& closed) {
    SkipWhitespace();
    if (_at == _end) return false;
    if (*_at == close) {
        ++_at;
        closed = true;
        return true;
    }
    if (*_at != ',') return false;
    ++_at;
    SkipWhitespace();
    return true;
}

bool FastJsonReader::ReadObject(Node& out) {
    if (--_depthLeft < 0) return false;
    ++_at;
    const std::size_t first = _pendingCount;
    SkipWhitespace();
    if (_at != _end && *_at == '}') {
        ++_at;
    } else {
        while (true) {
            if (_at == _end || *_at != '"') return false;
            ++_at;
            Node member;
            if (!ReadString(member.keyOffset, member.keySize)) return false;
            SkipWhitespace();
            if (_at == _end || *_at != ':') return false;
            ++_at;
            SkipWhitespace();
            // Not read in place: a nested container may grow the stack under it.
            if (!ReadValue(member)) return false;
            Hold(member);
            bool closed = false;
            if (!AfterItem('}', closed)) return false;
            if (closed) break;
        }
        SortMembers(first);
    }
    out.type = Json::value_t::object;
    PlaceChildren(out, first);
    ++_depthLeft;
    return true;
}

bool FastJsonReader::ReadArray(Node& out) {
    if (--_depthLeft < 0) return false;
    ++_at;
    const std::size_t first = _pendingCount;
    SkipWhitespace();
    if (_at != _end && *_at == ']') {
        ++_at;
    } else {
        while (true) {
            Node item;
            if (!ReadValue(item)) return false;
            Hold(item);
            bool closed = false;
            if (!AfterItem(']', closed)) return false;
            if (closed) break;
        }
    }
    out.type = Json::value_t::array;
    PlaceChildren(out, first);
    ++_depthLeft;
    return true;
}

// From just after the opening quote to just after the closing one. A string without escapes
// stays where it is in the text; one with escapes is decoded after the others.
bool FastJsonReader::ReadString(std::uint32_t& offset, std::uint32_t& size) {
    const char* start = _at;
    while ((_at = SkipPlainStringBytes(_at)) != _end) {
        const auto c = static_cast<unsigned char>(*_at);
        if (c == '"') {
            offset = static_cast<std::uint32_t>(start - _begin);
            size = static_cast<std::uint32_t>(_at - start);
            ++_at;
            return true;
        } else if (c == '\\') {
            const std::size_t at = _decoded.size();
            _at = start;
            if (!ReadString(_decoded)) return false;
            offset = static_cast<std::uint32_t>(static_cast<std::size_t>(_end - _begin) + at);
            size = static_cast<std::uint32_t>(_decoded.size() - at);
            return true;
        } else if (c < 0x20 || !SkipUtf8Sequence()) {
            return false;
        }
    }
    return false;
}

// From just after the opening quote to just after the closing one. Runs of bytes that stand as
// they are go into `out` at once; only escapes are decoded.
bool FastJsonReader::ReadString(std::string& out) {
    const char* run = _at;
    while ((_at = SkipPlainStringBytes(_at)) != _end) {
        const auto c = static_cast<unsigned char>(*_at);
        if (c == '"') {
            out.append(run, _at);
            ++_at;
            return true;
        } else if (c == '\\') {
            out.append(run, _at);
            ++_at;
            if (!ReadEscape(out)) return false;
            run = _at;
        } else if (c < 0x20 || !SkipUtf8Sequence()) {
            return false;
        }
    }
    return false;
}

bool FastJsonReader::ReadEscape(std::string& out) {
    if (_at == _end) return false;
    const char c = *_at++;
    switch (c) {
        case '"':
        case '\\':
        case '/':
            out += c;
            return true;
        case 'b':
            out += '\b';
            return true;
        case 'f':
            out += '\f';
            return true;
        case 'n':
            out += '\n';
            return true;
        case 'r':
            out += '\r';
            return true;
        case 't':
            out += '\t';
            return true;
        case 'u':
            break;
        default:
            return false;
    }
    unsigned codePoint = 0;
    if (!ReadHex4(codePoint)) return false;
    if (codePoint >= 0xDC00 && codePoint <= 0xDFFF) return false;  // a low surrogate alone
    if (codePoint >= 0xD800 && codePoint <= 0xDBFF) {
        // A high surrogate must be followed by an escaped low one; the pair is one code point.
        unsigned low = 0;
        if (_end - _at < 2 || _at[0] != '\\' || _at[1] != 'u') return false;
        _at += 2;
        if (!ReadHex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
        codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (low - 0xDC00);
    }
    AppendUtf8(out, codePoint);
    return true;
}

bool FastJsonReader::ReadHex4(unsigned& codePoint) {
    if (_end - _at < 4) return false;
    codePoint = 0;
    for (int i = 0; i < 4; ++i) {
        const int digit = HexValue(*_at++);
        if (digit < 0) return false;
        codePoint = codePoint * 16 + static_cast<unsigned>(digit);
    }
    return true;
}

// Steps over one well-formed UTF-8 sequence of two to four bytes: no overlong forms, no
// surrogates, nothing past U+10FFFF.
bool FastJsonReader::SkipUtf8Sequence() {
    const auto byte = [this](int i) { return static_cast<unsigned char>(_at[i]); };
    const auto lead = byte(0);
    int length = 0;
    unsigned char low = 0x80;   // the second byte's range, narrower after some leads
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead == 0xE0) {
        length = 3;
        low = 0xA0;
    } else if (lead == 0xED) {
        length = 3;
        high = 0x9F;
    } else if (lead >= 0xE1 && lead <= 0xEF) {
        length = 3;
    } else if (lead == 0xF0) {
        length = 4;
        low = 0x90;
    } else if (lead >= 0xF1 && lead <= 0xF3) {
        length = 4;
    } else if (lead == 0xF4) {
        length = 4;
        high = 0x8F;
    } else {
        return false;
    }
    if (_end - _at < length || byte(1) < low || byte(1) > high) return false;
    for (int i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF) return false;
    }
    _at += length;
    return true;
}

// A number is an integer when it has neither fraction nor exponent and fits: unsigned when not
// negative, signed when negative. Everything else is a double, correctly rounded.
bool FastJsonReader::ReadNumber(Node& out) {
    const char* start = _at;
    const bool negative = *_at == '-';
    if (negative) ++_at;
    if (_at == _end || !IsDigit(*_at)) return false;
    if (*_at++ != '0') {
        while (_at != _end && IsDigit(*_at)) ++_at;
    }
    bool integral = true;
    if (_at != _end && *_at == '.') {
        ++_at;
        if (_at == _end || !IsDigit(*_at)) return false;
        while (_at != _end && IsDigit(*_at)) ++_at;
        integral = false;
    }
    if (_at != _end && (*_at == 'e' || *_at == 'E')) {
        ++_at;
        if (_at != _end && (*_at == '+' || *_at == '-')) ++_at;
        if (_at == _end || !IsDigit(*_at)) return false;
        while (_at != _end && IsDigit(*_at)) ++_at;
        integral = false;
    }

    if (integral) {
        if (negative) {
            Json::number_integer_t value = 0;
            const auto [stop, error] = std::from_chars(start, _at, value);
            if (error == std::errc{} && stop == _at) {
                out.type = Json::value_t::number_integer;
                out.integer = value;
                return true;
            }
        } else {
            Json::number_unsigned_t value = 0;
            const auto [stop, error] = std::from_chars(start, _at, value);
            if (error == std::errc{} && stop == _at) {
                out.type = Json::value_t::number_unsigned;
                out.unsignedInteger = value;
                return true;
            }
        }
        // Too large for 64 bits: read as a double, as below.
    }

    Json::number_float_t value = 0;
    out.type = Json::value_t::number_float;
    if (ReadShortDecimal(start, _at, value)) {
        out.floating = value;
        return true;
    }
    const auto [stop, error] = std::from_chars(start, _at, value);
    if (error == std::errc{} && stop == _at) {
        out.floating = value;
        return std::isfinite(value);
    }
    if (error != std::errc::result_out_of_range) return false;
    // Beyond a double's range: too large is refused, too small becomes what strtod makes of it
    // (zero or a subnormal), as nlohmann keeps it.
    const std::string digits(start, _at);
    char* end = nullptr;
    value = std::strtod(digits.c_str(), &end);
    if (end != digits.c_str() + digits.size() || !std::isfinite(value)) return false;
    out.floating = value;
    return true;
}

bool FastJsonReader::ReadLiteral(std::string_view word) {
    if (static_cast<std::size_t>(_end - _at) < word.size() ||
        std::memcmp(_at, word.data(), word.size()) != 0) {
        return false;
    }
    _at += word.size();
    return true;
}

}  // namespace fl
