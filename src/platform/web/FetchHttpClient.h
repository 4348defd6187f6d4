#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <string>

#include "platform/net/IHttpClient.h"

namespace fl {

// HTTP GET through the browser's fetch. Get starts the request and returns; the page collects the
// answer, and Poll hands the finished ones to their callbacks on the main thread. A request that
// takes longer than the time-out is aborted and fails ("timed out"). Redirects are the browser's
// to follow; only http and https URLs are ever fetched. Response headers are those the browser
// lets the page read (on another origin, only those the server exposes).
class FetchHttpClient final : public IHttpClient {
public:
    static constexpr std::chrono::milliseconds DEFAULT_TIMEOUT{10000};

    FetchHttpClient();
    // Unfinished requests are aborted without calling them back: their owners are going too.
    ~FetchHttpClient() override;
    FetchHttpClient(const FetchHttpClient&) = delete;
    FetchHttpClient& operator=(const FetchHttpClient&) = delete;

    // The longest a whole request may take; applies to requests started later.
    void SetTimeout(std::chrono::milliseconds timeout) { _timeout = timeout; }
    std::chrono::milliseconds Timeout() const { return _timeout; }
    size_t PendingCount() const { return _pending.size(); }

    void Get(std::string url, std::function<void(HttpResponse)> done) override;
    void Poll() override;

private:
    std::chrono::milliseconds _timeout = DEFAULT_TIMEOUT;
    std::map<int, std::function<void(HttpResponse)>> _pending;
};

}  // namespace fl
