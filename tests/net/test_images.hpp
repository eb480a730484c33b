// Small pictures encoded in memory for the decoder and download tests.
#pragma once

#include <cstdint>
#include <string>

namespace sb::test {

// A width x height picture whose pixel (x, y) is (x * 16, y * 16, 200, 255).
std::string encodePng(int width, int height);
// A picture of one colour, as a JPEG of the given quality.
std::string encodeJpeg(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b);

}  // namespace sb::test
