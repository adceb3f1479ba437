#pragma once
// A picture file as the program's own decoder reads it: what tests that hold
// the committed pictures to the program's layout look at.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace support {

// The 320x200 palette indices of the picture, row by row; a test failure
// (and a black picture) when the file cannot be opened.
std::vector<uint8_t> decodedPicture(const std::filesystem::path& file);

} // namespace support
