/*
 * Spawns the link program as a child process and keeps its pid, since a child that has ended stays
 * a zombie until its parent waits for it. Each launch and the destructor sweep that list.
 */
#include "platform/device/DesktopUrlOpener.h"

#include <algorithm>
#include <cstring>

#include <spawn.h>
#include <sys/wait.h>

#include "platform/io/Log.h"

extern char** environ;

namespace fl {

DesktopUrlOpener::~DesktopUrlOpener() {
    ReapFinished();
}

bool DesktopUrlOpener::Launch(const std::string& url) {
    ReapFinished();
    // posix_spawnp takes non-const strings; these copies live until the call returns.
    std::string program = _program;
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // The error number comes back as the return value, not through errno.
    const int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        Log::Warning("Could not open a link with " + _program + ": " + std::strerror(error));
        return false;
    }
    _running.push_back(pid);
    return true;
}

void DesktopUrlOpener::ReapFinished() {
    // With WNOHANG, waitpid gives 0 for a child still running, which stays listed; a reaped pid or
    // an error (-1) drops out.
    _running.erase(std::remove_if(_running.begin(), _running.end(),
                                  [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; }),
                   _running.end());
}

}  // namespace fl
