/*
 * Gates each link: one that IsWebUrl turns down is logged and never reaches Launch, whose result
 * is otherwise the answer.
 */
#include "platform/device/UrlOpener.h"

#include "platform/io/Log.h"
#include "platform/net/WebUrl.h"

namespace fl {

bool UrlOpener::OpenUrl(std::string_view url) {
    if (!IsWebUrl(url)) {
        Log::Warning("Refused to open a link that is not http or https: " + std::string(url));
        return false;
    }
    return Launch(std::string(url));
}

}  // namespace fl
