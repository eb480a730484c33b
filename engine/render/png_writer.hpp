// Writes RGBA pixels as a PNG file (screenshots), with stb_image_write.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sb {

// `rgba` holds width × height pixels, row 0 at the top. Returns false and fills `error` on failure.
bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              std::string& error);

}  // namespace sb
