/*
 * Decodes a PNG into packed RGB rows, with stb_image's implementation compiled here.
 */
#include "tests/support/screenshot.hpp"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace sb::test {

Screenshot Screenshot::read(const std::string& path) {
    Screenshot shot;
    int channels = 0;
    // The final 3 asks for three channels whatever the file holds.
    unsigned char* data = stbi_load(path.c_str(), &shot.width, &shot.height, &channels, 3);
    if (!data) return {};
    shot.rgb.assign(data, data + static_cast<size_t>(shot.width) * static_cast<size_t>(shot.height) * 3);
    stbi_image_free(data);
    return shot;
}

}  // namespace sb::test
