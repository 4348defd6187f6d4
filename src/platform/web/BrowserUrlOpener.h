#pragma once

#include "platform/device/UrlOpener.h"

namespace fl {

// Opens links in a new browser tab, without handing the game's page to it.
class BrowserUrlOpener final : public UrlOpener {
protected:
    bool Launch(const std::string& url) override;
};

}  // namespace fl
