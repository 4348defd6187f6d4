#pragma once

#include <string>
#include <vector>

#include <sys/types.h>

#include "platform/device/UrlOpener.h"

namespace fl {

// Opens links on a Linux desktop with xdg-open. The link is passed as the program's one argument,
// never through a shell, so nothing in it is interpreted. The launch does not wait for the program;
// finished launches are reaped on the next call and at the end.
class DesktopUrlOpener final : public UrlOpener {
public:
    // The program is looked up on PATH unless it names a path.
    explicit DesktopUrlOpener(std::string program = "xdg-open") : _program(std::move(program)) {}
    ~DesktopUrlOpener() override;
    DesktopUrlOpener(const DesktopUrlOpener&) = delete;
    DesktopUrlOpener& operator=(const DesktopUrlOpener&) = delete;

protected:
    bool Launch(const std::string& url) override;

private:
    void ReapFinished();

    std::string _program;
    std::vector<pid_t> _running;
};

}  // namespace fl
