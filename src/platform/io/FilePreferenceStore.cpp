#include "platform/io/FilePreferenceStore.h"

#include <system_error>
#include <utility>

#include "platform/io/Format.h"
#include "platform/io/Log.h"

namespace fl {

FilePreferenceStore::FilePreferenceStore(std::filesystem::path path, Options options)
    : _path(std::move(path)), _options(options) {
    Load();
}

void FilePreferenceStore::Load() {
    // First run: nothing saved yet, nothing to report. Anything else unusual is reported
    // by ReadTextFile.
    std::error_code ec;
    if (std::filesystem::status(_path, ec).type() == std::filesystem::file_type::not_found) {
        return;
    }
    // A leftover "<name>.tmp" from an interrupted save is never read: only a renamed file
    // is known to be complete.
    const std::optional<std::string> text = ReadTextFile(_path);
    if (!text) {
        return;
    }
    const std::optional<Json> root = ParseJson(*text, _path.string());
    if (!root) {
        return;
    }
    if (!root->is_object()) {
        Log::Error(Format("{0}: expected an object of string values, found {1}", _path.string(),
                          JsonTypeName(*root)));
        return;
    }
    for (const auto& [key, value] : root->items()) {
        if (!value.is_string()) {
            Log::Warning(Format("{0}: key '{1}' holds {2}, not a string; skipped", _path.string(), key,
                                JsonTypeName(value)));
            continue;
        }
        SetString(key, value.get_ref<const Json::string_t&>());
    }
}

bool FilePreferenceStore::Save() {
    Json root = Json::object();
    for (const auto& [key, value] : All()) {
        root[key] = value;
    }
    // Json objects keep keys sorted. Invalid UTF-8 is replaced rather than thrown on, so one
    // bad value cannot stop the rest from being saved.
    std::string text = root.dump(2, ' ', /*ensure_ascii=*/false, Json::error_handler_t::replace);
    text += '\n';
    return WriteTextFileAtomic(_path, text,
                               AtomicWriteOptions{.failBeforeRename = _options.failBeforeRename});
}

}  // namespace fl
