#include "services/sdk/SdkCallFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <system_error>

#include "platform/io/Json.h"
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
    Close();
}

void SdkCallFile::Close() {
    if (_fd >= 0) ::close(_fd);
    _fd = -1;
}

bool SdkCallFile::WriteLine(const std::string& line) {
    if (_fd < 0) {
        std::error_code ignored;
        if (_path.has_parent_path())
            std::filesystem::create_directories(_path.parent_path(), ignored);
        _fd = ::open(_path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (_fd < 0) return false;
    }
    // One write per line: with O_APPEND a line lands whole after what the file holds.
    if (WriteAll(_fd, line)) return true;
    // Opened afresh next time: the folder may come back.
    Close();
    return false;
}

std::string SdkCallFile::LineOf(const SdkCall& call) {
    // Written by hand to keep the members in reading order: sdk, call, args.
    return "{\"sdk\":" + JsonText(call.sdk) + ",\"call\":" + JsonText(call.call) +
           ",\"args\":" + JsonText(EventArgsJson(call.args)) + "}";
}

bool SdkCallFile::Append(const SdkCall& call) {
    const bool written = WriteLine(LineOf(call) + '\n');
    if (!written && !_failing)
        Log::Error("SDK call file: cannot append to " + _path.string());
    _failing = !written;
    return written;
}

}  // namespace fl
