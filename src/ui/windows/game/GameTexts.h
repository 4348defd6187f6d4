#pragma once

#include <string>

namespace fl {

// A counter's value truncated toward zero and written as a whole number ("1234" for 1234.9),
// exact for any magnitude a float holds; NaN reads 0.
std::string WholeNumberText(float value);

// Opens a settings link through the platform's opener when the game has one (headless runs and
// tests may not); the opener itself refuses anything but http and https.
class UrlOpener;
void OpenLink(UrlOpener* opener, const std::string& url);

}  // namespace fl
