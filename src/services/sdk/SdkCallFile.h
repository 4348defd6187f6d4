#pragma once

#include <filesystem>

#include "services/sdk/SdkCall.h"

namespace fl {

// Appends every recorded SDK call to a JSON Lines file while alive: one object per line,
// {"sdk":…,"call":…,"args":[…]}, added to whatever the file already holds. The runner keeps one
// on "<data folder>/sdk_calls.jsonl".
class SdkCallFile {
public:
    explicit SdkCallFile(std::filesystem::path path);
    ~SdkCallFile();
    SdkCallFile(const SdkCallFile&) = delete;
    SdkCallFile& operator=(const SdkCallFile&) = delete;

    const std::filesystem::path& Path() const { return _path; }

    // Writes one line straight to the file, so a crash loses nothing already recorded. A failure is one log
    // line; further failures stay quiet until a write succeeds again, so a lost folder does not
    // flood the log.
    bool Append(const SdkCall& call);

    // The line as written, without its line break.
    static std::string LineOf(const SdkCall& call);

private:
    bool WriteLine(const std::string& line);
    void Close();

    std::filesystem::path _path;
    // Kept open between calls, so that a recording costs one write.
    int _fd = -1;
    int _sinkId = 0;
    bool _failing = false;
};

}  // namespace fl
