#include "platform/web/BrowserUrlOpener.h"

#include <emscripten/emscripten.h>

namespace fl {
namespace {

// With "noopener" the browser never hands the new tab back (null even when it opened), so a
// blocked pop-up cannot be told apart: handing the link on is all there is to report.
EM_JS(void, fl_open_url, (const char* url), {
    window.open(UTF8ToString(url), '_blank', 'noopener,noreferrer');
});

}  // namespace

bool BrowserUrlOpener::Launch(const std::string& url) {
    fl_open_url(url.c_str());
    return true;
}

}  // namespace fl
