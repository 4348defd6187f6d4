#pragma once

#include <functional>
#include <string>

#include "platform/net/HttpResponse.h"

namespace fl {

// HTTP GET without blocking the frame. Completions run on the main thread from Poll, which the
// engine's frame calls once per frame whatever the game is doing (Runtime::SetHttpClient), so an
// answer arrives during start-up too; a request that cannot even start (not an http or https URL)
// completes at once, inside Get.
class IHttpClient {
public:
    virtual ~IHttpClient() = default;
    virtual void Get(std::string url, std::function<void(HttpResponse)> done) = 0;
    virtual void Poll() = 0;
};

}  // namespace fl
