#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/IHttpClient.h"

namespace fl {

// HTTP GET through libcurl's multi interface: Get only queues the transfer, Poll moves every
// transfer on without waiting and delivers the finished ones, so the frame never blocks on the
// network. Redirects are not followed (a redirect is an answer too), and only http and https are
// ever spoken, on redirects included. Main thread only.
// libcurl is loaded with the first request, not linked: a process that never sends one never
// loads it. Without an installed libcurl every request fails ("HTTP is not available").
class CurlHttpClient final : public IHttpClient {
public:
    static constexpr std::chrono::milliseconds DEFAULT_TIMEOUT{10000};

    CurlHttpClient();
    // Whether libcurl is in this process yet.
    static bool IsLibraryLoaded();
    // Unfinished requests are dropped without calling them back: their owners are going too.
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    // The longest a whole request may take, connecting included; applies to requests started later.
    void SetTimeout(std::chrono::milliseconds timeout) { _timeout = timeout; }
    std::chrono::milliseconds Timeout() const { return _timeout; }
    size_t PendingCount() const { return _requests.size(); }

    void Get(std::string url, std::function<void(HttpResponse)> done) override;
    void Poll() override;

private:
    struct Request;

    void* _multi = nullptr;  // CURLM*, kept out of this header
    std::chrono::milliseconds _timeout = DEFAULT_TIMEOUT;
    std::vector<std::unique_ptr<Request>> _requests;
};

}  // namespace fl
