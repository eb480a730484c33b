// A decoded image: 8-bit RGBA pixels, rows top to bottom. The renderer uploads it as a texture.
#pragma once

#include <cstdint>
#include <vector>

namespace sb {

struct ImageData {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes
};

}  // namespace sb
