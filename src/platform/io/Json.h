#pragma once

#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

namespace fl {

using Json = nlohmann::json;
// Keeps keys in document order, for output a person reads next to its source.
using OrderedJson = nlohmann::ordered_json;

// Deeper documents are refused before they are parsed: code that walks a document recurses,
// and no shipped document comes near this.
inline constexpr int MAX_JSON_DEPTH = 100;
// Larger files are refused rather than read: a device or a runaway file must not exhaust memory.
inline constexpr std::size_t MAX_READ_BYTES = 16 * 1024 * 1024;

// Parses a whole document. On bad text logs one error line
// "<sourceName>: <what> at byte N (line L, column C)" and returns none. Never throws, so it is
// safe in builds where exceptions abort.
std::optional<Json> ParseJson(std::string_view text, std::string_view sourceName);
// As above, but the error line goes to `error` instead of the log.
std::optional<Json> ParseJson(std::string_view text, std::string_view sourceName, std::string& error);

// The double whose shortest text is the float's shortest text, so 0.8f is written 0.8 and not
// 0.800000011920929; reading it back as a float gives the same float.
double JsonFloat(float value);

// Reads and parses a file; a missing or unreadable file is one error line and none.
std::optional<Json> ReadJsonFile(const std::filesystem::path& path);

// As ReadJsonFile, for documents that must be one JSON object; anything else is one error line.
std::optional<Json> ReadJsonObjectFile(const std::filesystem::path& path);

// The whole file as bytes; a missing or unreadable file is one error line and none. Only regular
// files are read (a FIFO would block, a device never ends), and none larger than `maxBytes`.
std::optional<std::string> ReadTextFile(const std::filesystem::path& path, std::size_t maxBytes = MAX_READ_BYTES);
// As above, but the error line goes to `error` instead of the log.
std::optional<std::string> ReadTextFile(const std::filesystem::path& path, std::size_t maxBytes,
                                        std::string& error);

// Writes all of `text` to an open file descriptor, going on after short writes and interrupted
// calls. False on the first error, with errno saying why.
bool WriteAll(int fd, std::string_view text);

struct AtomicWriteOptions {
    // Stops after the temp file is complete and before it replaces the target, as a crash
    // there would. Lets tests show that the previous file survives.
    bool failBeforeRename = false;
};

// Replaces the file so that a reader sees either the old text or the new, never a torn mix:
// writes a temp file of a fresh name next to it ("<name>.tmp-XXXXXX", created exclusively, never
// through a symbolic link), flushes it to disk, then renames it over the target. Creates the
// parent folder when missing. On any failure the old file is untouched, one error line is logged
// and the result is false.
bool WriteTextFileAtomic(const std::filesystem::path& path, std::string_view text,
                         const AtomicWriteOptions& options = {});

// Temp files of WriteTextFileAtomic for `path` that are still lying beside it, left by a run
// that stopped before its rename (also the fixed "<name>.tmp" of older builds).
std::vector<std::filesystem::path> AtomicTempFiles(const std::filesystem::path& path);
// Removes those leftovers (a symbolic link among them is removed, its target left alone);
// returns how many went.
std::size_t RemoveAtomicTempFiles(const std::filesystem::path& path);

// "object", "array", "string", "boolean", "number", "null", ... for messages.
std::string_view JsonTypeName(const Json& value);

// Typed read of one member, for bool, int, float, double and std::string. None when the value
// is not an object, the key is missing, or the member has another type (an int that does not
// fit, a fraction where an int is wanted). Never throws.
template <class T>
std::optional<T> JsonGet(const Json& object, std::string_view key) {
    static_assert(std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, float> ||
                      std::is_same_v<T, double> || std::is_same_v<T, std::string>,
                  "JsonGet supports bool, int, float, double and std::string");
    if (!object.is_object()) {
        return std::nullopt;
    }
    const auto it = object.find(key);
    if (it == object.end()) {
        return std::nullopt;
    }
    const Json& value = *it;
    if constexpr (std::is_same_v<T, bool>) {
        if (value.is_boolean()) {
            return value.get_ref<const Json::boolean_t&>();
        }
    } else if constexpr (std::is_same_v<T, int>) {
        if (value.is_number_unsigned()) {
            const auto n = value.get_ref<const Json::number_unsigned_t&>();
            if (n <= static_cast<Json::number_unsigned_t>(std::numeric_limits<int>::max())) {
                return static_cast<int>(n);
            }
        } else if (value.is_number_integer()) {
            const auto n = value.get_ref<const Json::number_integer_t&>();
            if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max()) {
                return static_cast<int>(n);
            }
        }
    } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
        if (value.is_number_float()) {
            return static_cast<T>(value.get_ref<const Json::number_float_t&>());
        }
        if (value.is_number_unsigned()) {
            return static_cast<T>(value.get_ref<const Json::number_unsigned_t&>());
        }
        if (value.is_number_integer()) {
            return static_cast<T>(value.get_ref<const Json::number_integer_t&>());
        }
    } else {
        if (value.is_string()) {
            return value.get_ref<const Json::string_t&>();
        }
    }
    return std::nullopt;
}

}  // namespace fl
