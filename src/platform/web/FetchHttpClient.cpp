/*
 * Runs HTTP GETs through the page's fetch and returns the answers by polling. Get starts a request
 * in JavaScript and files its callback under the returned id; the page queues finished answers as
 * JSON text, and Poll empties that queue and matches ids to callbacks. The id counter, running
 * requests and queue sit on Module, shared by the page's clients, while _pending belongs to one
 * client.
 */
#include "platform/web/FetchHttpClient.h"

#include <cstdlib>
#include <optional>
#include <vector>

#include <emscripten/emscripten.h>

#include "platform/io/Json.h"
#include "platform/net/WebUrl.h"

namespace fl {
namespace {

// Starts a fetch and returns its id; the answer waits in the page's queue for fl_fetch_take.
EM_JS(int, fl_fetch_start, (const char* url, int timeoutMs), {
    const state = Module.flFetch || (Module.flFetch = {next: 1, running: new Map(), done: []});
    const id = state.next++;
    const controller = new AbortController();
    let timedOut = false;
    const timer = setTimeout(() => { timedOut = true; controller.abort(); }, timeoutMs);
    state.running.set(id, controller);
    const finish = (answer) => {
        clearTimeout(timer);
        if (!state.running.delete(id)) return;  // cancelled meanwhile
        answer.id = id;
        state.done.push(JSON.stringify(answer));
    };
    fetch(UTF8ToString(url), {signal: controller.signal, cache: 'no-store', credentials: 'omit'})
        .then((response) => response.text().then((body) => {
            const headers = {};
            response.headers.forEach((value, name) => { headers[name.toLowerCase()] = value; });
            finish({ok: true, status: response.status, headers: headers, body: body});
        }))
        .catch((e) => finish({ok: false, error: timedOut ? 'timed out' : String(e && e.message ? e.message : e)}));
    return id;
});

// The next finished answer as JSON (malloc'd; the caller frees it), or null.
EM_JS(char*, fl_fetch_take, (), {
    const state = Module.flFetch;
    if (!state || state.done.length === 0) return 0;
    const text = state.done.shift();
    const size = lengthBytesUTF8(text) + 1;
    const copy = _malloc(size);
    stringToUTF8(text, copy, size);
    return copy;
});

// The id leaves the running map before the abort, because the abort makes the fetch reject and
// call finish, which queues an answer only for an id still in the map. An id that has already
// finished is not found, and nothing happens.
EM_JS(void, fl_fetch_cancel, (int id), {
    const state = Module.flFetch;
    const controller = state && state.running.get(id);
    if (!controller) return;
    state.running.delete(id);
    controller.abort();
});

// Here ok means that an HTTP answer arrived, whatever its status: a 404 gives ok true with status
// 404, while a time-out gives ok false and only an error text.
HttpResponse Answer(const Json& answer) {
    HttpResponse response;
    response.ok = answer.value("ok", false);
    if (!response.ok) {
        response.error = answer.value("error", std::string("no answer"));
        return response;
    }
    response.status = answer.value("status", 0L);
    response.body = answer.value("body", std::string());
    if (const auto headers = answer.find("headers"); headers != answer.end() && headers->is_object()) {
        for (const auto& [name, value] : headers->items()) {
            if (value.is_string()) response.headers[name] = value.get<std::string>();
        }
    }
    return response;
}

}  // namespace

FetchHttpClient::FetchHttpClient() = default;

FetchHttpClient::~FetchHttpClient() {
    for (const auto& [id, done] : _pending) fl_fetch_cancel(id);
}

void FetchHttpClient::Get(std::string url, std::function<void(HttpResponse)> done) {
    // A refused URL is answered at once, before Get returns; a started request is answered later,
    // from Poll.
    if (!IsWebUrl(url)) {
        HttpResponse refused;
        refused.error = "not an http or https URL: " + url;
        if (done) done(std::move(refused));
        return;
    }
    const int id = fl_fetch_start(url.c_str(), static_cast<int>(_timeout.count()));
    _pending.emplace(id, std::move(done));
}

void FetchHttpClient::Poll() {
    // Answers that arrived for another client (or a cancelled request) are dropped.
    while (char* raw = fl_fetch_take()) {
        const std::string text = raw;
        std::free(raw);
        const std::optional<Json> answer = ParseJson(text, "fetch answer");
        if (!answer || !answer->is_object()) continue;
        // Ids start at 1, so the fallback 0 for a missing id matches no request.
        const auto found = _pending.find(answer->value("id", 0));
        if (found == _pending.end()) continue;
        auto done = std::move(found->second);
        // The entry is erased before the callback runs, so a callback that calls Get on this
        // client can change the map while no iterator into it is still in use.
        _pending.erase(found);
        if (done) done(Answer(*answer));
    }
}

}  // namespace fl
