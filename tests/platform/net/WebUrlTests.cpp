/*
 * Pins down which links IsWebUrl accepts, as a table of texts and expected answers. The scheme
 * must be http or https in either letter case, a host must follow, and spaces, line breaks and
 * control characters are refused.
 */
#include <utility>

#include <gtest/gtest.h>

#include "platform/net/WebUrl.h"

namespace fl::test {
namespace {

TEST(WebUrl, AcceptsOnlyHttpAndHttpsLinksWithAHost) {
    const std::pair<const char*, bool> cases[] = {
        {"http://ferryline.example", true},
        {"https://ferryline.example/privacy?lang=en#top", true},
        {"HTTPS://Ferryline.Example/", true},
        {"http://127.0.0.1:8080/ping", true},
        {"https://user@host.example/", true},
        {"https://example.com/a?b=$(id)&c='x';d=`id`", true},  // odd but harmless: never reaches a shell
        {"", false},
        {"http://", false},
        {"https:///path", false},
        {"http://:80/", false},
        {"https://user@/", false},
        {"ftp://ferryline.example/", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:crew@ferryline.example", false},
        {"httpx://ferryline.example", false},
        {"//ferryline.example", false},
        {" http://ferryline.example", false},
        {"http://ferry line.example", false},
        {"http://ferryline.example/\n--help", false},
        {"http://ferryline.example/\x7f", false},
    };
    for (const auto& [url, accepted] : cases)
        EXPECT_EQ(IsWebUrl(url), accepted) << '"' << url << '"';
}

}  // namespace
}  // namespace fl::test
