#pragma once

#include <cstdint>
#include <filesystem>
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

    const std::filesystem::path& Path() const { return _path; }

private:
    void Load();

    std::filesystem::path _path;
    Options _options;
    // What the last successful save wrote, so an unchanged store is not written again.
    std::string _writtenText;
    // The store's revision when _writtenText was last known to match it: a save with no change
    // since then does not even build the text.
    uint64_t _writtenRevision = 0;
    bool _written = false;
};

}  // namespace fl
