/*
 * Runs ParseHttpDate over two tables: dates in the fixed HTTP form with the second each one names,
 * and texts that must give no result. The result is tested like an optional, so a malformed text
 * is an empty value and not a zero time; the 1970 row, whose correct answer is zero seconds, keeps
 * those two apart.
 */
#include <chrono>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/net/HttpDate.h"

namespace fl::test {
namespace {

using namespace std::chrono;

TEST(HttpDate, ReadsTheFixedFormAsUniversalTime) {
    struct Case {
        const char* text;
        sys_seconds expected;
    };
    // The second row states raw epoch seconds, independent of the calendar arithmetic in its
    // neighbours: 9084 days * 86400 + 29551 s (08:12:31) = 784887151.
    const Case cases[] = {
        {"Wed, 21 Oct 2015 07:28:00 GMT", sys_days{2015y / October / 21} + 7h + 28min},
        {"Tue, 15 Nov 1994 08:12:31 GMT", sys_seconds{784887151s}},
        {"Thu, 01 Jan 1970 00:00:00 GMT", sys_seconds{0s}},
        {"Thu, 29 Feb 2024 23:59:59 GMT", sys_days{2024y / February / 29} + 23h + 59min + 59s},
        {"Fri, 31 Dec 2100 12:00:00 GMT", sys_days{2100y / December / 31} + 12h},
    };
    for (const Case& c : cases) {
        const auto parsed = ParseHttpDate(c.text);
        // Must be an ASSERT: the next line dereferences the result, which is not allowed on an
        // empty optional.
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(parsed->time_since_epoch().count(), c.expected.time_since_epoch().count()) << c.text;
    }
}

TEST(HttpDate, RejectsAnythingElse) {
    const char* malformed[] = {
        "",
        "Wed, 21 Oct 2015 07:28:00",       // no zone
        "Wed, 21 Oct 2015 07:28:00 UTC",   // other zone name
        "Wed, 21 Oct 2015 07:28:00 GMT ",  // trailing text
        " Wed, 21 Oct 2015 07:28:00 GMT",
        "Thu, 21 Oct 2015 07:28:00 GMT",  // weekday does not match the date
        "wed, 21 oct 2015 07:28:00 GMT",  // names are case-sensitive
        "Wed, 1 Oct 2015 07:28:00 GMT",   // one-digit day
        "Fri, 29 Feb 2019 07:28:00 GMT",  // no such day
        "Wed, 32 Oct 2015 07:28:00 GMT",
        "Wed, 21 Okt 2015 07:28:00 GMT",
        "Wed, 21 Oct 2015 24:00:00 GMT",
        "Wed, 21 Oct 2015 07:60:00 GMT",
        "Wed, 21 Oct 2015 07:28:60 GMT",  // leap seconds are not in this form
        "Wed, 21 Oct 2015 07:28:0a GMT",
        "Wed; 21 Oct 2015 07:28:00 GMT",
        "Wed, 21 Oct 2015 07-28-00 GMT",
        "Wednesday, 21-Oct-15 07:28:00 GMT",  // RFC 850
        "Wed Oct 21 07:28:00 2015",           // asctime
    };
    for (const char* text : malformed)
        EXPECT_FALSE(ParseHttpDate(text)) << '"' << text << '"';
}

}  // namespace
}  // namespace fl::test
