#pragma once

#include <string_view>

namespace fl {

// True for an http:// or https:// link with a host and nothing unprintable in it. The only links
// the game requests or hands to the system: no files, no scripts, no custom schemes.
bool IsWebUrl(std::string_view url);

}  // namespace fl
