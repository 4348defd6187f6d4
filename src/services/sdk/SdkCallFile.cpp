#include "services/sdk/SdkCallFile.h"

#include <fstream>
#include <system_error>

#include "platform/io/Log.h"
#include "services/sdk/SdkCallLog.h"

namespace fl {
namespace {

std::string JsonText(const nlohmann::json& value) {
    // Text that is not UTF-8 must not throw out of a recording.
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

SdkCallFile::SdkCallFile(std::filesystem::path path) : _path(std::move(path)) {
    _sinkId = SdkCallLog::AddSink([this](const SdkCall& call) { Append(call); });
}

SdkCallFile::~SdkCallFile() {
    SdkCallLog::RemoveSink(_sinkId);
}

std::string SdkCallFile::LineOf(const SdkCall& call) {
    // Written by hand to keep the members in reading order: sdk, call, args.
    return "{\"sdk\":" + JsonText(call.sdk) + ",\"call\":" + JsonText(call.call) +
           ",\"args\":" + JsonText(EventArgsJson(call.args)) + "}";
}

bool SdkCallFile::Append(const SdkCall& call) {
    bool written = false;
    {
        std::error_code ignored;
        if (_path.has_parent_path())
            std::filesystem::create_directories(_path.parent_path(), ignored);
        std::ofstream out(_path, std::ios::binary | std::ios::app);
        if (out) {
            out << LineOf(call) << '\n';
            out.flush();
            written = static_cast<bool>(out);
        }
    }
    if (!written && !_failing)
        Log::Error("SDK call file: cannot append to " + _path.string());
    _failing = !written;
    return written;
}

}  // namespace fl
