#pragma once

#include <string>
#include <vector>

namespace fl {

// Writes RGBA rows (top row first) as a PNG file. False when the file cannot be written.
bool WritePng(const std::string& path, const std::vector<unsigned char>& rgba, int width, int height);

}  // namespace fl
