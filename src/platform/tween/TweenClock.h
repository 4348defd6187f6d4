#pragma once

namespace fl {

// Which time drives a tween. Scaled follows the game's time scale (pauses with it), Unscaled
// keeps running for window transitions, Manual is advanced only by whoever owns it.
enum class TweenClock { Scaled, Unscaled, Manual };

}  // namespace fl
