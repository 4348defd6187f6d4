#include "platform/net/CurlHttpClient.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include <curl/curl.h>

#include "platform/net/WebUrl.h"

namespace fl {
namespace {

CURLM* Multi(void* handle) {
    return static_cast<CURLM*>(handle);
}

void InitCurlOnce() {
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)initialised;
}

HttpResponse Failure(std::string error) {
    HttpResponse response;
    response.error = std::move(error);
    return response;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() &&
           (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
        text.remove_suffix(1);
    return text;
}

}  // namespace

struct CurlHttpClient::Request {
    CURL* easy = nullptr;
    std::function<void(HttpResponse)> done;
    HttpResponse response;
    std::string lastHeader;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    ~Request() {
        if (easy)
            curl_easy_cleanup(easy);
    }

    static size_t OnBody(char* data, size_t size, size_t count, void* user) {
        static_cast<Request*>(user)->response.body.append(data, size * count);
        return size * count;
    }

    static size_t OnHeader(char* data, size_t size, size_t count, void* user) {
        static_cast<Request*>(user)->AddHeaderLine(std::string_view(data, size * count));
        return size * count;
    }

    void AddHeaderLine(std::string_view line) {
        // Each status line starts a new response (an interim 100 Continue, say): only the last counts.
        if (line.starts_with("HTTP/")) {
            response.headers.clear();
            lastHeader.clear();
            return;
        }
        const bool continuation = !line.empty() && (line.front() == ' ' || line.front() == '\t');
        line = Trim(line);
        if (line.empty())
            return;
        if (continuation) {
            if (!lastHeader.empty())
                response.headers[lastHeader] += " " + std::string(line);
            return;
        }
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos || colon == 0)
            return;
        std::string name(Trim(line.substr(0, colon)));
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        const std::string_view value = Trim(line.substr(colon + 1));
        auto [it, added] = response.headers.try_emplace(name, value);
        if (!added)
            it->second += ", " + std::string(value);
        lastHeader = std::move(name);
    }
};

CurlHttpClient::CurlHttpClient() {
    InitCurlOnce();
    _multi = curl_multi_init();
}

CurlHttpClient::~CurlHttpClient() {
    for (auto& request : _requests)
        curl_multi_remove_handle(Multi(_multi), request->easy);
    _requests.clear();
    if (_multi)
        curl_multi_cleanup(Multi(_multi));
}

void CurlHttpClient::Get(std::string url, std::function<void(HttpResponse)> done) {
    if (!IsWebUrl(url)) {
        if (done)
            done(Failure("not an http or https URL: " + url));
        return;
    }
    auto request = std::make_unique<Request>();
    request->done = std::move(done);
    request->easy = curl_easy_init();
    if (!_multi || !request->easy) {
        if (request->done)
            request->done(Failure("HTTP is not available"));
        return;
    }
    CURL* easy = request->easy;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    // Timeouts without signals: the game may run other threads that must not see SIGALRM.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(_timeout.count()));
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Ferryline");
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, request->errorBuffer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Request::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, request.get());
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Request::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, request.get());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, request.get());
    if (curl_multi_add_handle(Multi(_multi), easy) != CURLM_OK) {
        if (request->done)
            request->done(Failure("could not start the request"));
        return;
    }
    _requests.push_back(std::move(request));
}

void CurlHttpClient::Poll() {
    if (_requests.empty())
        return;
    int running = 0;
    curl_multi_perform(Multi(_multi), &running);

    // Callbacks run after the bookkeeping, so one may start a new request or drop this client.
    std::vector<std::unique_ptr<Request>> finished;
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(Multi(_multi), &queued)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        Request* request = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&request));
        HttpResponse& response = request->response;
        if (message->data.result == CURLE_OK) {
            response.ok = true;
            curl_easy_getinfo(message->easy_handle, CURLINFO_RESPONSE_CODE, &response.status);
        } else {
            // Half a response is no answer.
            response = Failure(request->errorBuffer[0] ? request->errorBuffer
                                                       : curl_easy_strerror(message->data.result));
        }
        curl_multi_remove_handle(Multi(_multi), message->easy_handle);
        auto it = std::find_if(_requests.begin(), _requests.end(),
                               [request](const auto& r) { return r.get() == request; });
        if (it != _requests.end()) {
            finished.push_back(std::move(*it));
            _requests.erase(it);
        }
    }
    for (auto& request : finished) {
        if (request->done)
            request->done(std::move(request->response));
    }
}

}  // namespace fl
