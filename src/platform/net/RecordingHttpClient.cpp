#include "platform/net/RecordingHttpClient.h"

#include "platform/net/WebUrl.h"

namespace fl {

void RecordingHttpClient::Get(std::string url, std::function<void(HttpResponse)> done) {
    _requested.push_back(url);
    if (!IsWebUrl(url)) {
        HttpResponse refused;
        refused.error = "not an http or https URL: " + url;
        if (done)
            done(std::move(refused));
        return;
    }
    HttpResponse response;
    if (_canned.empty()) {
        response.error = NO_RESPONSE_ERROR;
    } else {
        response = std::move(_canned.front());
        _canned.pop_front();
    }
    _pending.emplace_back(std::move(done), std::move(response));
}

void RecordingHttpClient::Poll() {
    // Requests made by these callbacks wait for the next Poll, as they would on the network.
    auto answering = std::move(_pending);
    _pending.clear();
    for (auto& [done, response] : answering) {
        if (done)
            done(std::move(response));
    }
}

}  // namespace fl
