#include "platform/io/Json.h"

#include <charconv>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <system_error>

#include "platform/io/Log.h"

namespace fl {

namespace {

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
    std::string text(message);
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
    Json value = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (!value.is_discarded()) {
        return value;
    }
    ParseErrorFinder finder;
    Json::sax_parse(text.begin(), text.end(), &finder);
    std::string line(sourceName);
    line += ": ";
    line += finder.found ? DescribeParseError(finder) : std::string("not valid JSON");
    Log::Error(line);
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

std::optional<std::string> ReadTextFile(const std::filesystem::path& path) {
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (status.type() == std::filesystem::file_type::not_found) {
        Log::Error(path.string() + ": file not found");
        return std::nullopt;
    }
    if (status.type() == std::filesystem::file_type::directory) {
        Log::Error(path.string() + ": is a folder, not a file");
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) {
        Log::Error(path.string() + ": cannot open for reading: " + ErrnoText(errno));
        return std::nullopt;
    }
    std::string text;
    char buffer[16 * 1024];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
    }
    if (in.bad()) {
        Log::Error(path.string() + ": read failed");
        return std::nullopt;
    }
    return text;
}

std::filesystem::path AtomicTempPath(const std::filesystem::path& path) {
    std::filesystem::path temp = path;
    temp += ".tmp";
    return temp;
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

    const std::filesystem::path temp = AtomicTempPath(path);
    const std::string tempName = temp.string();
    const int fd = ::open(tempName.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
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
