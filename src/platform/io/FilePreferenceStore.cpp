#include "platform/io/FilePreferenceStore.h"

#include <system_error>
#include <utility>

#include "platform/io/Format.h"
#include "platform/io/Log.h"
#include "platform/io/PreferenceDocument.h"

namespace fl {

namespace {

// Sets an unreadable store aside under "<name>.unreadable" (or "<name>.unreadable-2", ... so an
// earlier one is never replaced) before a fresh store is saved over it. Returns the new name,
// empty when it could not be moved.
std::filesystem::path KeepAside(const std::filesystem::path& path) {
    constexpr int MAX_KEPT = 100;
    for (int n = 1; n <= MAX_KEPT; ++n) {
        std::filesystem::path aside = path;
        aside += n == 1 ? std::string(".unreadable") : ".unreadable-" + std::to_string(n);
        std::error_code ec;
        if (std::filesystem::symlink_status(aside, ec).type() != std::filesystem::file_type::not_found) continue;
        std::filesystem::rename(path, aside, ec);
        return ec ? std::filesystem::path() : aside;
    }
    return {};
}

}  // namespace

FilePreferenceStore::FilePreferenceStore(std::filesystem::path path, Options options)
    : _path(std::move(path)), _options(options) {
    Load();
}

void FilePreferenceStore::Load() {
    // A temp file of a save that never reached its rename is never read (only a renamed file is
    // known to be complete) and never reused: it goes.
    RemoveAtomicTempFiles(_path);
    // First run: nothing saved yet, nothing to report.
    std::error_code ec;
    const std::filesystem::file_type type = std::filesystem::status(_path, ec).type();
    if (type == std::filesystem::file_type::not_found) {
        return;
    }
    std::string error;
    const std::optional<std::string> text = ReadTextFile(_path, MAX_READ_BYTES, error);
    if (!text || !PreferenceDocument::Read(*text, _path.string(), *this, error)) {
        // A regular file that cannot be read may still hold a save someone can recover: it is
        // kept, not overwritten by the next save. Anything else (a folder, a FIFO) stays where it is.
        if (type == std::filesystem::file_type::regular) {
            const std::filesystem::path aside = KeepAside(_path);
            error += aside.empty() ? "; it could not be kept aside and the next save replaces it"
                                   : "; kept as " + aside.filename().string() + ", starting with an empty store";
        }
        Log::Error(error);
        return;
    }
    // A file that already holds exactly what a save would write needs no save until something
    // changes: the first autosave of a run that changed nothing leaves it alone.
    if (PreferenceDocument::Write(All()) == *text) {
        _writtenText = *text;
        _writtenRevision = Revision().value_or(0);
        _written = true;
    }
}

bool FilePreferenceStore::Save() {
    std::error_code ec;
    if (_written && Revision().value_or(0) == _writtenRevision && std::filesystem::file_size(_path, ec) == _writtenText.size() &&
        !ec) {
        _deferredText.reset();
        return true;
    }
    std::string text = PreferenceDocument::Write(All());
    // The autosave asks every few seconds; a file that already holds this text is left alone
    // (no temp file, no flush). One that has gone or changed size is written again.
    if (_written && text == _writtenText && std::filesystem::file_size(_path, ec) == text.size() && !ec) {
        _writtenRevision = Revision().value_or(0);
        _deferredText.reset();
        return true;
    }
    return WriteText(std::move(text), Revision().value_or(0));
}

void FilePreferenceStore::DeferSave() {
    _deferredText = PreferenceDocument::Write(All());
    _deferredRevision = Revision().value_or(0);
}

bool FilePreferenceStore::FlushDeferred() {
    // A copy: the held-back text stays for another try if this write fails.
    return !_deferredText || WriteText(*_deferredText, _deferredRevision);
}

bool FilePreferenceStore::WriteText(std::string text, uint64_t revision) {
    if (!WriteTextFileAtomic(_path, text, AtomicWriteOptions{.failBeforeRename = _options.failBeforeRename})) {
        _written = false;
        return false;
    }
    _writtenText = std::move(text);
    _writtenRevision = revision;
    _written = true;
    // Whatever was held back is part of what was just written.
    _deferredText.reset();
    return true;
}

}  // namespace fl
