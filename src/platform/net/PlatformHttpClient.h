#pragma once

#include <memory>

#include "platform/net/IHttpClient.h"

namespace fl {

// The real HTTP client of the platform the game is built for: libcurl on the desktop (loaded on
// the first request), fetch in the browser (src/platform/web/PlatformHttpClient.cpp).
std::unique_ptr<IHttpClient> MakePlatformHttpClient();

}  // namespace fl
