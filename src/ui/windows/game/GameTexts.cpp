/*
 * Turns counter values into text and opens links for the game's windows, keeping no state.
 */
#include "ui/windows/game/GameTexts.h"

#include <array>
#include <charconv>
#include <cmath>

#include "platform/device/UrlOpener.h"

namespace fl {

std::string WholeNumberText(float value) {
    if (std::isnan(value))
        return "0";
    const double whole = std::trunc(static_cast<double>(value));
    // -0.5 truncates to -0, which a player should see as 0.
    if (whole == 0.0)
        return "0";
    if (std::isinf(whole))
        return whole > 0 ? "Infinity" : "-Infinity";
    // The largest float is about 3.4e38, which is 39 digits, so even with a minus sign the text
    // fits.
    std::array<char, 64> buffer{};
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), whole, std::chars_format::fixed, 0);
    return std::string(buffer.data(), result.ptr);
}

void OpenLink(UrlOpener* opener, const std::string& url) {
    if (opener)
        opener->OpenUrl(url);
}

}  // namespace fl
