#include "services/connectivity/DateTime.h"

#include <ctime>

namespace fl {

DateTime ToLocalDateTime(std::chrono::sys_time<std::chrono::milliseconds> universal) {
    using namespace std::chrono;
    const std::time_t seconds =
        static_cast<std::time_t>(floor<std::chrono::seconds>(universal).time_since_epoch().count());
    // localtime_r need not look at TZ again by itself; tzset picks up a changed zone.
    tzset();
    std::tm parts{};
    if (!localtime_r(&seconds, &parts))
        return DateTime{universal.time_since_epoch()};
    return DateTime{universal.time_since_epoch() + std::chrono::seconds{parts.tm_gmtoff}};
}

}  // namespace fl
