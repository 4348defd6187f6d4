#pragma once

#include <string>
#include <vector>

#include "platform/device/UrlOpener.h"

namespace fl {

// Opens nothing: remembers each accepted link, for tests and headless runs.
class RecordingUrlOpener final : public UrlOpener {
public:
    const std::vector<std::string>& OpenedUrls() const { return _opened; }

protected:
    bool Launch(const std::string& url) override {
        _opened.push_back(url);
        return true;
    }

private:
    std::vector<std::string> _opened;
};

}  // namespace fl
