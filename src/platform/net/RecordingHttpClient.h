#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/net/IHttpClient.h"

namespace fl {

// The HTTP client of tests and headless runs: never touches the network. Each request takes the
// next queued canned response (or, with none left, fails as an unreachable host would) and is
// answered on the next Poll, like a real transfer. Links that are not http or https fail at once,
// as with the real client, and take no canned response.
class RecordingHttpClient final : public IHttpClient {
public:
    static constexpr const char* NO_RESPONSE_ERROR = "no canned response";

    void QueueResponse(HttpResponse response) { _canned.push_back(std::move(response)); }
    // Every URL passed to Get, in call order, refused ones included.
    const std::vector<std::string>& RequestedUrls() const { return _requested; }
    size_t PendingCount() const { return _pending.size(); }

    void Get(std::string url, std::function<void(HttpResponse)> done) override;
    void Poll() override;

private:
    std::deque<HttpResponse> _canned;
    std::vector<std::string> _requested;
    std::vector<std::pair<std::function<void(HttpResponse)>, HttpResponse>> _pending;
};

}  // namespace fl
