#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "platform/io/Json.h"
#include "platform/io/MemoryPreferenceStore.h"

namespace fl {

// Preferences kept in one JSON object file, { "key": "value", ... }, keys sorted so the file
// diffs well. Loaded once on construction; Save replaces the file atomically, so after a crash
// the previous complete file is what the next run reads.
class FilePreferenceStore final : public MemoryPreferenceStore {
public:
    struct Options {
        // Simulates a crash between writing the temp file and renaming it (tests only).
        bool failBeforeRename = false;
    };

    // A missing file is an empty store. A broken file is one error line and an empty store; the
    // broken file is kept beside it as "<name>.unreadable" (the line says so), so a later save
    // does not destroy what may still be recovered. Temp files of interrupted saves are removed.
    explicit FilePreferenceStore(std::filesystem::path path)
        : FilePreferenceStore(std::move(path), Options{}) {}
    FilePreferenceStore(std::filesystem::path path, Options options);

    bool Save() override;

    // Holds the present contents for the file without writing them yet: the next successful Save
    // carries them (it writes everything), or FlushDeferred writes them if no save comes. For a
    // change that must reach the file but need not pay a flush of its own right now.
    void DeferSave();
    // Writes what DeferSave held back, unless a save has written the store since; changes made
    // after DeferSave and never saved stay out of the file, as they would have. True when nothing
    // was waiting or it was written.
    bool FlushDeferred();

    const std::filesystem::path& Path() const { return _path; }

private:
    void Load();
    // Replaces the file with `text`, the store's contents at `revision`.
    bool WriteText(std::string text, uint64_t revision);

    std::filesystem::path _path;
    Options _options;
    // What the last successful save wrote, so an unchanged store is not written again.
    std::string _writtenText;
    // The store's revision when _writtenText was last known to match it: a save with no change
    // since then does not even build the text.
    uint64_t _writtenRevision = 0;
    bool _written = false;
    // The contents DeferSave held back and their revision, until a save writes the store.
    std::optional<std::string> _deferredText;
    uint64_t _deferredRevision = 0;
};

}  // namespace fl
