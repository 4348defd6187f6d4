#include "platform/net/PlatformHttpClient.h"

#include "platform/web/FetchHttpClient.h"

namespace fl {

// In the browser the platform's client is fetch.
std::unique_ptr<IHttpClient> MakePlatformHttpClient() {
    return std::make_unique<FetchHttpClient>();
}

}  // namespace fl
