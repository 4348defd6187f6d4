/*
 * Hands out elapsed time from a replaceable source, remembering the largest reading so that a
 * smaller one never shows.
 */
#include "platform/time/SteadyClock.h"

#include <algorithm>

namespace fl {

SteadyClock::SteadyClock()
    : SteadyClock([start = std::chrono::steady_clock::now()] {
          return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start);
      }) {}

SteadyClock::SteadyClock(Source source) : _source(std::move(source)) {}

std::chrono::nanoseconds SteadyClock::Now() const {
    // An empty source leaves the reading at zero.
    if (_source) _latest = std::max(_latest, _source());
    return _latest;
}

}  // namespace fl
