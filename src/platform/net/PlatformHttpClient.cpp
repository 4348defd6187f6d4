/*
 * Picks the libcurl client; the caller owns it through IHttpClient.
 */
#include "platform/net/PlatformHttpClient.h"

#include "platform/net/CurlHttpClient.h"

namespace fl {

std::unique_ptr<IHttpClient> MakePlatformHttpClient() {
    return std::make_unique<CurlHttpClient>();
}

}  // namespace fl
