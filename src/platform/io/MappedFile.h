#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace fl {

// A whole regular file's bytes, read-only, for as long as it lives. Where the system can, the file
// is mapped rather than copied, so only the pages that are read are ever loaded: a font of which
// layout reads a few tables costs little. Otherwise it is read whole.
class MappedFile {
public:
    MappedFile() = default;
    // Empty on failure, with the reason in `error`. Files over `maxBytes` are refused.
    static MappedFile Open(const std::filesystem::path& path, std::size_t maxBytes, std::string& error);

    MappedFile(MappedFile&& other) noexcept;
    MappedFile& operator=(MappedFile&& other) noexcept;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    ~MappedFile();

    const unsigned char* Data() const { return static_cast<const unsigned char*>(_data); }
    std::size_t Size() const { return _size; }
    bool Empty() const { return _size == 0; }

private:
    void Release();

    const void* _data = nullptr;
    std::size_t _size = 0;
    bool _mapped = false;  // else _data points into _copy
    std::string _copy;
};

}  // namespace fl
