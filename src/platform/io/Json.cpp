#include "platform/io/Json.h"

#include <charconv>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <system_error>

#include "platform/io/FastJsonReader.h"
#include "platform/io/Log.h"

namespace fl {

namespace {

// Byte offset where nesting first goes deeper than `limit`, or none. Brackets inside strings do
// not count; text that is not JSON at all is left for the parser to report.
std::optional<std::size_t> TooDeepAt(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return i;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return std::nullopt;
}

// Listens only for the error: the DOM parse has already failed, this second pass is how we
// learn where and why without nlohmann throwing.
class ParseErrorFinder final : public nlohmann::json_sax<Json> {
public:
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& ex) override {
        found = true;
        byte = position;
        what = ex.what();
        return false;
    }

    bool found = false;
    std::size_t byte = 0;
    std::string what;
};

// The token names nlohmann puts after "; expected " in a syntax error.
constexpr std::string_view EXPECTED_TOKENS[] = {
    "true literal", "false literal", "null literal", "string literal", "number literal", "'['", "'{'", "']'",
    "'}'", "':'", "','", "end of input", "'[', '{', or a literal", "unknown token", "<parse error>",
    "<uninitialized>"};

// The error quotes the document's own text ("last read: '...'", "parsing '...'"). That text may
// be anything the file holds, a secret key included, so the quote is left out: the place (byte,
// line, column) and the reason stay.
std::string WithoutQuotedText(std::string_view message) {
    constexpr std::string_view LAST_READ = "; last read: '";
    const std::size_t read = message.find(LAST_READ);
    if (read != std::string_view::npos) {
        const std::string_view tail = message.substr(read + LAST_READ.size());
        for (std::string_view token : EXPECTED_TOKENS) {
            const std::string suffix = "'; expected " + std::string(token);
            if (tail.ends_with(suffix))
                return std::string(message.substr(0, read)) + suffix.substr(1);
        }
        return std::string(message.substr(0, read));
    }
    constexpr std::string_view PARSING = " parsing '";  // "number overflow parsing '1e999'"
    const std::size_t parsing = message.find(PARSING);
    if (parsing != std::string_view::npos) return std::string(message.substr(0, parsing));
    return std::string(message);
}

// nlohmann says "[json.exception.parse_error.101] parse error at line 1, column 2: <why>".
// The log wants "<why> at byte N (line 1, column 2)", so pull the pieces apart.
std::string DescribeParseError(const ParseErrorFinder& finder) {
    std::string_view message = finder.what;
    if (!message.empty() && message.front() == '[') {
        const std::size_t close = message.find("] ");
        if (close != std::string_view::npos) {
            message.remove_prefix(close + 2);
        }
    }
    std::string_view place;
    constexpr std::string_view PREFIX = "parse error at ";
    if (message.starts_with(PREFIX)) {
        const std::size_t colon = message.find(": ");
        if (colon != std::string_view::npos) {
            place = message.substr(PREFIX.size(), colon - PREFIX.size());
            message.remove_prefix(colon + 2);
        }
    } else if (message.starts_with("parse error: ")) {
        message.remove_prefix(13);
    }
    std::string text = WithoutQuotedText(message);
    text += " at byte ";
    text += std::to_string(finder.byte);
    if (!place.empty()) {
        text += " (";
        text += place;
        text += ')';
    }
    return text;
}

std::string ErrnoText(int error) {
    return std::system_category().message(error);
}

void LogWriteError(const std::filesystem::path& path, std::string_view what, int error) {
    std::string line = path.string();
    line += ": ";
    line += what;
    if (error != 0) {
        line += ": ";
        line += ErrnoText(error);
    }
    Log::Error(line);
}


// Makes the rename itself durable. Best effort: some file systems cannot sync a folder, and
// the new file is already complete either way.
void SyncFolder(const std::filesystem::path& folder) {
    const std::string name = folder.empty() ? std::string(".") : folder.string();
    const int fd = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

std::optional<Json> ParseJson(std::string_view text, std::string_view sourceName) {
    std::string error;
    std::optional<Json> value = ParseJson(text, sourceName, error);
    if (!value) Log::Error(error);
    return value;
}

std::optional<Json> ParseJson(std::string_view text, std::string_view sourceName, std::string& error) {
    // The quick reader takes what nlohmann takes and builds the same value; it says nothing about
    // a refusal, so any text it refuses goes the full way below, which tells what and where.
    if (std::optional<Json> value = FastJsonReader::Read(text, MAX_JSON_DEPTH)) return value;
    if (const auto deep = TooDeepAt(text, MAX_JSON_DEPTH)) {
        error = std::string(sourceName) + ": nested deeper than " + std::to_string(MAX_JSON_DEPTH) +
                " levels at byte " + std::to_string(*deep);
        return std::nullopt;
    }
    Json value = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (!value.is_discarded()) {
        return value;
    }
    ParseErrorFinder finder;
    Json::sax_parse(text.begin(), text.end(), &finder);
    error = std::string(sourceName) + ": " + (finder.found ? DescribeParseError(finder) : std::string("not valid JSON"));
    return std::nullopt;
}

double JsonFloat(float value) {
    char text[32];
    auto [end, error] = std::to_chars(text, text + sizeof(text), value);
    if (error != std::errc{}) return value;
    double shortest = value;
    std::from_chars(text, end, shortest);
    return shortest;
}

std::optional<Json> ReadJsonFile(const std::filesystem::path& path) {
    const std::optional<std::string> text = ReadTextFile(path);
    if (!text) {
        return std::nullopt;
    }
    return ParseJson(*text, path.string());
}

std::optional<Json> ReadJsonObjectFile(const std::filesystem::path& path) {
    std::optional<Json> document = ReadJsonFile(path);
    if (document && !document->is_object()) {
        Log::Error(path.string() + ": expected an object, got " + std::string(JsonTypeName(*document)));
        return std::nullopt;
    }
    return document;
}

std::optional<std::string> ReadTextFile(const std::filesystem::path& path, std::size_t maxBytes) {
    std::string error;
    std::optional<std::string> text = ReadTextFile(path, maxBytes, error);
    if (!text) Log::Error(error);
    return text;
}

std::optional<std::string> ReadTextFile(const std::filesystem::path& path, std::size_t maxBytes, std::string& error) {
    const auto fail = [&](const std::string& what) -> std::optional<std::string> {
        error = path.string() + ": " + what;
        return std::nullopt;
    };
    // Non-blocking, so that opening a FIFO returns at once and is then refused as one.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        const int openError = errno;
        if (openError == ENOENT) return fail("file not found");
        return fail("cannot open for reading: " + ErrnoText(openError));
    }
    const struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0) return fail("cannot open for reading: " + ErrnoText(errno));
    if (S_ISDIR(info.st_mode)) return fail("is a folder, not a file");
    if (!S_ISREG(info.st_mode)) return fail("not a regular file");
    const std::string tooLarge = "larger than " + std::to_string(maxBytes) + " bytes";
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) return fail(tooLarge);

    std::string text;
    text.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[16 * 1024];
    // The file may grow while it is read: the cap holds for what is read, not for what was stated.
    while (true) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            return fail("read failed: " + ErrnoText(errno));
        }
        if (got == 0) break;
        if (text.size() + static_cast<std::size_t>(got) > maxBytes) return fail(tooLarge);
        text.append(buffer, static_cast<std::size_t>(got));
    }
    return text;
}

bool WriteAll(int fd, std::string_view text) {
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

namespace {

constexpr std::string_view TEMP_MARK = ".tmp";
constexpr std::size_t TEMP_SUFFIX_SIZE = 7;  // "-" and six letters or digits

// A suffix no other write is likely to be using; the exclusive create settles any clash.
std::string FreshTempSuffix() {
    static std::atomic<std::uint64_t> counter{0};
    std::uint64_t seed = static_cast<std::uint64_t>(::getpid()) * 0x9E3779B97F4A7C15ull ^
                         static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                         (++counter * 0xBF58476D1CE4E5B9ull);
    constexpr std::string_view ALPHABET = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string suffix = "-";
    while (suffix.size() < TEMP_SUFFIX_SIZE) {
        seed ^= seed >> 31;
        seed *= 0x94D049BB133111EBull;
        suffix += ALPHABET[(seed >> 32) % ALPHABET.size()];
    }
    return suffix;
}

bool IsTempNameOf(std::string_view candidate, std::string_view base) {
    if (!candidate.starts_with(base)) return false;
    candidate.remove_prefix(base.size());
    if (!candidate.starts_with(TEMP_MARK)) return false;
    candidate.remove_prefix(TEMP_MARK.size());
    return candidate.empty() || (candidate.size() == TEMP_SUFFIX_SIZE && candidate.front() == '-');
}

}  // namespace

std::vector<std::filesystem::path> AtomicTempFiles(const std::filesystem::path& path) {
    std::vector<std::filesystem::path> found;
    const std::filesystem::path folder = path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
    const std::string base = path.filename().string();
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        const std::filesystem::file_type type = it->symlink_status(typeError).type();
        if (type != std::filesystem::file_type::regular && type != std::filesystem::file_type::symlink) continue;
        const std::string name = it->path().filename().string();
        if (IsTempNameOf(name, base)) found.push_back(path.parent_path() / name);
    }
    std::sort(found.begin(), found.end());
    return found;
}

std::size_t RemoveAtomicTempFiles(const std::filesystem::path& path) {
    std::size_t removed = 0;
    for (const auto& leftover : AtomicTempFiles(path)) {
        if (::unlink(leftover.c_str()) == 0) ++removed;
    }
    return removed;
}

bool WriteTextFileAtomic(const std::filesystem::path& path, std::string_view text,
                         const AtomicWriteOptions& options) {
    const std::filesystem::path folder = path.parent_path();
    if (!folder.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec) {
            Log::Error(path.string() + ": cannot create folder " + folder.string() + ": " + ec.message());
            return false;
        }
    }

    // A fresh name each time, created exclusively and never through a link: whatever lies at an
    // old or guessed temp name is never opened, let alone written through.
    std::string tempName;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        tempName = path.string() + std::string(TEMP_MARK) + FreshTempSuffix();
        fd = ::open(tempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        LogWriteError(path, "cannot create temp file " + tempName, errno);
        return false;
    }

    // Anything short of a complete, synced temp file must not reach the rename.
    auto abandon = [&](std::string_view what, int error) {
        LogWriteError(path, what, error);
        ::unlink(tempName.c_str());
        return false;
    };
    if (!WriteAll(fd, text)) {
        const int error = errno;
        ::close(fd);
        return abandon("write failed", error);
    }
    // EINVAL means this kind of file cannot be synced at all; the data is still written.
    if (::fsync(fd) != 0 && errno != EINVAL) {
        const int error = errno;
        ::close(fd);
        return abandon("flush to disk failed", error);
    }
    if (::close(fd) != 0) {
        return abandon("close failed", errno);
    }

    if (options.failBeforeRename) {
        // Behave like a crash here: the temp file stays and the target keeps its old text.
        LogWriteError(path, "write interrupted before rename", 0);
        return false;
    }

    if (::rename(tempName.c_str(), path.c_str()) != 0) {
        return abandon("cannot replace with " + tempName, errno);
    }
    SyncFolder(folder);
    return true;
}

std::string_view JsonTypeName(const Json& value) {
    return value.type_name();
}

}  // namespace fl
