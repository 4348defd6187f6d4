#include "platform/web/BrowserPreferenceStore.h"

#include <cstdlib>
#include <optional>
#include <utility>

#include <emscripten/emscripten.h>

#include "platform/io/Log.h"
#include "platform/io/PreferenceDocument.h"

namespace fl {
namespace {

// What the page's side answers.
enum StorageStatus { STORED = 0, ABSENT = 1, FORBIDDEN = 2, FULL = 3 };

// Reads the key: STORED with the text (malloc'd UTF-8, the caller frees it), ABSENT, or FORBIDDEN
// with the browser's reason.
EM_JS(int, fl_storage_read, (const char* key, char** text), {
    try {
        const value = window.localStorage.getItem(UTF8ToString(key));
        if (value === null) return 1;
        const size = lengthBytesUTF8(value) + 1;
        const copy = _malloc(size);
        stringToUTF8(value, copy, size);
        HEAPU32[text >> 2] = copy;
        return 0;
    } catch (e) {
        const reason = String(e && e.message ? e.message : e);
        const size = lengthBytesUTF8(reason) + 1;
        const copy = _malloc(size);
        stringToUTF8(reason, copy, size);
        HEAPU32[text >> 2] = copy;
        return 2;
    }
});

// Writes the key in one step; the browser either stores the whole value or none of it.
EM_JS(int, fl_storage_write, (const char* key, const char* text, char** reason), {
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
        return 0;
    } catch (e) {
        const quota = e && (e.name === 'QuotaExceededError' || e.name === 'NS_ERROR_DOM_QUOTA_REACHED' || e.code === 22);
        const message = String(e && e.message ? e.message : e);
        const size = lengthBytesUTF8(message) + 1;
        const copy = _malloc(size);
        stringToUTF8(message, copy, size);
        HEAPU32[reason >> 2] = copy;
        return quota ? 3 : 2;
    }
});

std::string Take(char* text) {
    std::string taken = text ? text : "";
    std::free(text);
    return taken;
}

}  // namespace

BrowserPreferenceStore::BrowserPreferenceStore(std::string key) : _key(std::move(key)) {
    char* raw = nullptr;
    const int status = fl_storage_read(_key.c_str(), &raw);
    const std::string text = Take(raw);
    if (status == ABSENT)
        return;  // first visit
    if (status != STORED) {
        Log::Warning("Browser storage cannot be used (" + text + "); the game plays on without saving");
        _failing = true;
        return;
    }
    const std::string source = "browser storage '" + _key + "'";
    std::string error;
    if (PreferenceDocument::Read(text, source, *this, error))
        return;
    // What cannot be read may still be recovered by hand: it is set aside, not saved over.
    const std::string aside = _key + ".unreadable";
    char* reason = nullptr;
    const bool kept = fl_storage_write(aside.c_str(), text.c_str(), &reason) == STORED;
    Take(reason);
    Log::Error(error + (kept ? "; kept as '" + aside + "', starting with an empty store"
                             : "; it could not be kept aside and the next save replaces it"));
}

bool BrowserPreferenceStore::Save() {
    std::string text = PreferenceDocument::Write(All());
    // The autosave asks every few seconds: what is already stored is not written again.
    if (_written && text == _writtenText) return true;
    char* raw = nullptr;
    const int status = fl_storage_write(_key.c_str(), text.c_str(), &raw);
    const std::string reason = Take(raw);
    if (status == STORED) {
        if (_failing)
            Log::Info("Browser storage works again: the game is saved");
        _failing = false;
        _writtenText = std::move(text);
        _written = true;
        return true;
    }
    // Autosaves come every few seconds: one line when saving starts failing, not one per try.
    if (!_failing) {
        Log::Warning(std::string(status == FULL ? "Browser storage is full" : "Browser storage cannot be used") + " (" +
                     reason + "); the game plays on without saving");
    }
    _failing = true;
    _written = false;
    return false;
}

}  // namespace fl
