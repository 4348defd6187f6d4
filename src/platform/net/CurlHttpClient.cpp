/*
 * Sends HTTP GET requests through a libcurl loaded at run time, without blocking the caller. Get
 * checks the URL, sets up one easy handle per request and attaches it to a multi handle shared by
 * the client's requests. Transfers progress only inside Poll, so it has to be called repeatedly;
 * there libcurl's callbacks fill each Request's response, and finished requests are handed to
 * their done functions. A request that cannot start reports its failure from within Get.
 */
#include "platform/net/CurlHttpClient.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string_view>

#include <curl/curl.h>
#include <dlfcn.h>

#include "platform/io/Log.h"
#include "platform/net/WebUrl.h"

namespace fl {
namespace {

// The part of libcurl this client uses, looked up in the library once it is loaded.
struct CurlApi {
    CURLcode (*global_init)(long flags);
    CURLM* (*multi_init)();
    CURLMcode (*multi_cleanup)(CURLM* multi);
    CURLMcode (*multi_add_handle)(CURLM* multi, CURL* easy);
    CURLMcode (*multi_remove_handle)(CURLM* multi, CURL* easy);
    CURLMcode (*multi_perform)(CURLM* multi, int* running);
    CURLMsg* (*multi_info_read)(CURLM* multi, int* queued);
    CURL* (*easy_init)();
    void (*easy_cleanup)(CURL* easy);
    // Variadic like libcurl's own, so the compiler does not convert arguments: each must already
    // have the type its option expects, hence the 1L and the cast to long in Get.
    CURLcode (*easy_setopt)(CURL* easy, CURLoption option, ...);
    CURLcode (*easy_getinfo)(CURL* easy, CURLINFO info, ...);
    const char* (*easy_strerror)(CURLcode code);
};

// The names libcurl is installed under, the versioned one first.
constexpr const char* LIBRARY_NAMES[] = {"libcurl.so.4", "libcurl.so"};

// Nothing checks the looked-up function against the type it is cast to, so the signatures in
// CurlApi must match libcurl's.
template <class Function>
bool Find(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(::dlsym(library, name));
    return function != nullptr;
}

std::optional<CurlApi> LoadCurl() {
    void* library = nullptr;
    for (const char* name : LIBRARY_NAMES) {
        // RTLD_NOW makes unresolved symbols fail here instead of at a later call, and RTLD_LOCAL
        // keeps libcurl's symbols out of the lookup for libraries loaded afterwards.
        if ((library = ::dlopen(name, RTLD_NOW | RTLD_LOCAL)))
            break;
    }
    if (!library) {
        // dlerror describes the latest failure, so the message is about the last name tried.
        Log::Error(std::string("HTTP: cannot load libcurl: ") + ::dlerror());
        return std::nullopt;
    }
    CurlApi api{};
    const bool found = Find(library, "curl_global_init", api.global_init) &&
                       Find(library, "curl_multi_init", api.multi_init) &&
                       Find(library, "curl_multi_cleanup", api.multi_cleanup) &&
                       Find(library, "curl_multi_add_handle", api.multi_add_handle) &&
                       Find(library, "curl_multi_remove_handle", api.multi_remove_handle) &&
                       Find(library, "curl_multi_perform", api.multi_perform) &&
                       Find(library, "curl_multi_info_read", api.multi_info_read) &&
                       Find(library, "curl_easy_init", api.easy_init) &&
                       Find(library, "curl_easy_cleanup", api.easy_cleanup) &&
                       Find(library, "curl_easy_setopt", api.easy_setopt) &&
                       Find(library, "curl_easy_getinfo", api.easy_getinfo) &&
                       Find(library, "curl_easy_strerror", api.easy_strerror);
    // The short-circuit matters: global_init is called only when every pointer was found.
    if (!found || api.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        Log::Error("HTTP: the libcurl found cannot be used");
        return std::nullopt;  // the library stays loaded: it may have been half set up
    }
    return api;
}

// libcurl, and the thirty-odd libraries it pulls in, load with the first request instead of at
// start-up: most runs never send one. None when it cannot be loaded (one log line, once).
const CurlApi* Curl() {
    // A failed load is cached too, so later calls return null without trying again.
    static const std::optional<CurlApi> api = LoadCurl();
    return api ? &*api : nullptr;
}

CURLM* Multi(void* handle) {
    return static_cast<CURLM*>(handle);
}

HttpResponse Failure(std::string error) {
    HttpResponse response;
    response.error = std::move(error);
    return response;
}

// Returns a view into the same characters, so the storage behind text must outlive the result.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() &&
           (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
        text.remove_suffix(1);
    return text;
}

}  // namespace

// One transfer and the memory libcurl points into: the error buffer, and the object itself as user
// data. It must keep its address while attached, which holding it by unique_ptr ensures even when
// the pointer moves between vectors.
struct CurlHttpClient::Request {
    CURL* easy = nullptr;
    std::function<void(HttpResponse)> done;
    HttpResponse response;
    std::string lastHeader;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    // The easy handle must be detached from the multi handle by now; Poll and the client's
    // destructor see to that. A non-null easy also means Curl() succeeded, so its result needs no
    // check.
    ~Request() {
        if (easy)
            Curl()->easy_cleanup(easy);
    }

    // Runs once per chunk, so the body is built up by appending. Returning any other count would
    // make libcurl abort the transfer.
    static size_t OnBody(char* data, size_t size, size_t count, void* user) {
        static_cast<Request*>(user)->response.body.append(data, size * count);
        return size * count;
    }

    static size_t OnHeader(char* data, size_t size, size_t count, void* user) {
        static_cast<Request*>(user)->AddHeaderLine(std::string_view(data, size * count));
        return size * count;
    }

    // Stores one header under its lower-case name and joins repeats: "Vary: A" followed by "vary:
    // B" leaves "A, B" under "vary".
    void AddHeaderLine(std::string_view line) {
        // Each status line starts a new response (an interim 100 Continue, say): only the last counts.
        if (line.starts_with("HTTP/")) {
            response.headers.clear();
            lastHeader.clear();
            return;
        }
        // Has to be read before Trim removes the leading blank that marks a folded line.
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
        // The unsigned char parameter is needed because tolower is undefined for most negative
        // values, which a plain char may hold.
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        const std::string_view value = Trim(line.substr(colon + 1));
        auto [it, added] = response.headers.try_emplace(name, value);
        if (!added)
            it->second += ", " + std::string(value);
        // try_emplace was given name as an lvalue and copied it, so it can be moved from here.
        lastHeader = std::move(name);
    }
};

// Defined here because the request list owns Request objects, and that type is complete only in
// this file.
CurlHttpClient::CurlHttpClient() = default;

CurlHttpClient::~CurlHttpClient() {
    if (!_multi)
        return;  // never used: libcurl may not even be loaded
    // Handles are detached first, then freed with their requests, and the multi handle goes last.
    // The done functions of unfinished requests are not called.
    for (auto& request : _requests)
        Curl()->multi_remove_handle(Multi(_multi), request->easy);
    _requests.clear();
    Curl()->multi_cleanup(Multi(_multi));
}

bool CurlHttpClient::IsLibraryLoaded() {
    for (const char* name : LIBRARY_NAMES) {
        // RTLD_NOLOAD yields a handle only if the library is already in the process, so asking
        // does not load it. A true result does not mean that Curl() found it usable.
        if (void* library = ::dlopen(name, RTLD_NOW | RTLD_NOLOAD)) {
            ::dlclose(library);  // drops only the reference RTLD_NOLOAD just took
            return true;
        }
    }
    return false;
}

// Calls done at most once: before returning if the request cannot start, otherwise from a later
// Poll. Callers must be ready for both.
void CurlHttpClient::Get(std::string url, std::function<void(HttpResponse)> done) {
    if (!IsWebUrl(url)) {
        if (done)
            done(Failure("not an http or https URL: " + url));
        return;
    }
    const CurlApi* curl = Curl();
    // Created once and reused; if multi_init returns null, the next Get tries again.
    if (curl && !_multi)
        _multi = curl->multi_init();
    auto request = std::make_unique<Request>();
    request->done = std::move(done);
    // _multi is set only after Curl() succeeded, so testing it covers the curl pointer as well.
    request->easy = _multi ? curl->easy_init() : nullptr;
    if (!request->easy) {
        if (request->done)
            request->done(Failure("HTTP is not available"));
        return;
    }
    CURL* easy = request->easy;
    // libcurl copies this string, so url may go away when Get returns. The error buffer below is
    // not copied and has to live as long as the request.
    curl->easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl->easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    curl->easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl->easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // A redirect is therefore delivered as a normal result, for example with ok true and status
    // 301.
    curl->easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    // Timeouts without signals: the game may run other threads that must not see SIGALRM.
    curl->easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl->easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(_timeout.count()));
    curl->easy_setopt(easy, CURLOPT_USERAGENT, "Ferryline");
    curl->easy_setopt(easy, CURLOPT_ERRORBUFFER, request->errorBuffer);
    curl->easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Request::OnBody);
    curl->easy_setopt(easy, CURLOPT_WRITEDATA, request.get());
    curl->easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Request::OnHeader);
    curl->easy_setopt(easy, CURLOPT_HEADERDATA, request.get());
    // Lets Poll find the Request that belongs to a finished easy handle.
    curl->easy_setopt(easy, CURLOPT_PRIVATE, request.get());
    // On failure the local unique_ptr still owns the request, so returning frees the easy handle.
    if (curl->multi_add_handle(Multi(_multi), easy) != CURLM_OK) {
        if (request->done)
            request->done(Failure("could not start the request"));
        return;
    }
    _requests.push_back(std::move(request));
}

void CurlHttpClient::Poll() {
    if (_requests.empty())
        return;
    const CurlApi* curl = Curl();  // loaded: requests are out
    int running = 0;
    // Does the work that is ready now and returns without waiting. The running count goes unused,
    // as completion is read from the messages below.
    curl->multi_perform(Multi(_multi), &running);

    // Callbacks run after the bookkeeping, so one may start a new request or drop this client.
    std::vector<std::unique_ptr<Request>> finished;
    int queued = 0;
    while (CURLMsg* message = curl->multi_info_read(Multi(_multi), &queued)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        Request* request = nullptr;
        curl->easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&request));
        HttpResponse& response = request->response;
        // CURLE_OK means the exchange completed, not that the server agreed: a 404 gives ok true
        // and status 404.
        if (message->data.result == CURLE_OK) {
            response.ok = true;
            curl->easy_getinfo(message->easy_handle, CURLINFO_RESPONSE_CODE, &response.status);
        } else {
            // Half a response is no answer.
            response = Failure(request->errorBuffer[0] ? request->errorBuffer
                                                       : curl->easy_strerror(message->data.result));
        }
        // Removing the handle invalidates message, so its result has to be read before this call.
        curl->multi_remove_handle(Multi(_multi), message->easy_handle);
        auto it = std::find_if(_requests.begin(), _requests.end(),
                               [request](const auto& r) { return r.get() == request; });
        if (it != _requests.end()) {
            finished.push_back(std::move(*it));
            _requests.erase(it);
        }
    }
    // Works on the local list alone, and the requests freed afterwards reach libcurl through
    // Curl() rather than through this client.
    for (auto& request : finished) {
        if (request->done)
            request->done(std::move(request->response));
    }
}

}  // namespace fl
