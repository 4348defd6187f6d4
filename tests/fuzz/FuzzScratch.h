#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

#include <unistd.h>

#include "platform/io/Log.h"

namespace fl::fuzz {

// A folder of this process's own for the files a target writes (a reader under test takes a
// path), removed when the process ends. Quiet log: a fuzzer feeds millions of bad inputs, and
// each would print its error line.
class FuzzScratch {
public:
    static FuzzScratch& Instance() {
        static FuzzScratch scratch;
        return scratch;
    }

    const std::filesystem::path& Folder() const { return _folder; }

    std::filesystem::path Write(std::string_view name, std::string_view bytes) const {
        const std::filesystem::path path = _folder / name;
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    // Empties the folder between inputs, so nothing of one input is read by the next.
    void Clear() const {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(_folder, ec)) {
            std::filesystem::remove_all(entry.path(), ec);
        }
    }

private:
    FuzzScratch() {
        Log::SetStderrEnabled(false);
        // Memory-backed when the machine has it: the targets write a file per input.
        std::error_code ec;
        const std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path();
        std::string pattern = (base / "ferryline-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data())) _folder = pattern;
    }
    ~FuzzScratch() {
        std::error_code ec;
        if (!_folder.empty()) std::filesystem::remove_all(_folder, ec);
    }

    std::filesystem::path _folder;
};

inline std::string_view AsText(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A failed property: abort, so that the fuzzer (or the replay) reports the input.
[[noreturn]] inline void PropertyFailed(const char* what) {
    std::fprintf(stderr, "fuzz property failed: %s\n", what);
    std::abort();
}

}  // namespace fl::fuzz
