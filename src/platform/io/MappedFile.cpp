/*
 * Gives read-only access to a file's bytes, by mapping it or, when that fails, by reading it into
 * an owned string. Open tries the mapping first and falls through to the read, which also supplies
 * the error text. One flag records which form is held, and moving and releasing both depend on it.
 */
#include "platform/io/MappedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <system_error>
#include <utility>

#include "platform/io/Json.h"

namespace fl {

MappedFile MappedFile::Open(const std::filesystem::path& path, std::size_t maxBytes, std::string& error) {
    MappedFile file;
    // O_NONBLOCK keeps the open from hanging on a FIFO with no writer, before fstat can rule it
    // out.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd >= 0) {
        struct stat info {};
        // An empty file goes to the read path, since mmap rejects a zero length.
        const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0 &&
                             static_cast<std::uintmax_t>(info.st_size) <= maxBytes;
        void* mapped = regular ? ::mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0)
                               : MAP_FAILED;
        ::close(fd);
        if (mapped != MAP_FAILED) {
            file._data = mapped;
            file._size = static_cast<std::size_t>(info.st_size);
            file._mapped = true;
            return file;
        }
    }
    // No mapping here (or not a file to map): read it, with the reader's checks and messages.
    std::optional<std::string> text = ReadTextFile(path, maxBytes, error);
    if (!text) return file;
    file._copy = std::move(*text);
    file._data = file._copy.data();
    file._size = file._copy.size();
    return file;
}

MappedFile::MappedFile(MappedFile&& other) noexcept { *this = std::move(other); }

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
    if (this == &other) return *this;
    Release();
    _mapped = std::exchange(other._mapped, false);
    _size = std::exchange(other._size, 0);
    _copy = std::move(other._copy);
    const void* data = std::exchange(other._data, nullptr);
    // A short string may hold its bytes inside the object, so moving it changes their address; a
    // mapping's address stays the same.
    _data = _mapped ? data : _copy.data();
    other._copy.clear();
    return *this;
}

MappedFile::~MappedFile() { Release(); }

void MappedFile::Release() {
    if (_mapped) ::munmap(const_cast<void*>(_data), _size);
    _data = nullptr;
    _size = 0;
    _mapped = false;
    _copy.clear();
}

}  // namespace fl
