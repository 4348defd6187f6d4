#pragma once

#include <map>
#include <string>

namespace fl {

// The outcome of one HTTP request. `ok` means the server answered, whatever the status: a 404 or a
// 500 is still an answer. Without an answer (bad URL, refused, timed out) `ok` is false, `status`
// is 0 and `error` says why.
struct HttpResponse {
    bool ok = false;
    long status = 0;
    // Names lower-cased; a header sent more than once holds its values joined by ", ".
    std::map<std::string, std::string> headers;
    std::string body;
    std::string error;
};

}  // namespace fl
