#pragma once

#include <string>
#include <string_view>

namespace fl {

// Hands a link to the system (the browser, a store page). Only http and https links get through:
// anything else is refused with one log line, whatever the implementation, because links come
// from settings and content that a player or a bad build could have edited.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;

    // True when the link was handed on.
    bool OpenUrl(std::string_view url);

protected:
    // Only ever called with a link that passed the check.
    virtual bool Launch(const std::string& url) = 0;
};

}  // namespace fl
