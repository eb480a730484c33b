/*
 * Checks that the pixel count fits the dimensions, then hands the buffer to stb_image_write, whose
 * function bodies are compiled here.
 */
#include "engine/render/png_writer.hpp"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO_FOPEN_S
#include <stb/stb_image_write.h>

namespace sb {

bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              std::string& error) {
    // A 2x2 image needs 16 bytes. The product is taken in size_t because large dimensions would
    // overflow int.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        error = "cannot write \"" + path + "\": the image is " + std::to_string(width) + "x" +
                std::to_string(height) + " with " + std::to_string(rgba.size()) + " bytes";
        return false;
    }
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        error = "cannot write the PNG file \"" + path + "\"";
        return false;
    }
    return true;
}

}  // namespace sb
