#pragma once

#include <chrono>
#include <functional>

namespace fl {

// Time that only runs forward at a steady pace, for measuring how long something took: unlike the
// device's wall clock it does not jump when daylight saving changes or the player sets the clock.
// Reads the time since the clock was made. A headless run gives it the run's simulated time, so
// what it measures is the same on every machine.
class SteadyClock {
public:
    using Source = std::function<std::chrono::nanoseconds()>;

    // The machine's monotonic clock.
    SteadyClock();
    // Any other source of elapsed time. Should it ever step back, Now() holds still instead.
    explicit SteadyClock(Source source);

    std::chrono::nanoseconds Now() const;

private:
    Source _source;
    mutable std::chrono::nanoseconds _latest{0};
};

}  // namespace fl
