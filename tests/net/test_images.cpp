/*
 * Encodes small generated pictures into strings with libpng and TurboJPEG. Both functions fill a
 * tightly packed pixel buffer, hand it to the library and throw std::runtime_error if encoding
 * fails. A test can work out the expected pixels itself, exactly for the PNG and closely for the
 * lossy JPEG.
 */
#include "tests/net/test_images.hpp"

#include <cstring>
#include <stdexcept>
#include <vector>

#include <png.h>
#include <turbojpeg.h>

namespace sb::test {

std::string encodePng(int width, int height) {
    std::vector<std::uint8_t> pixels(static_cast<size_t>(width * height * 4));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = &pixels[static_cast<size_t>((y * width + x) * 4)];
            // The cast keeps the low 8 bits, so the pattern repeats every 16 pixels: x = 15 gives
            // 240 and x = 16 gives 0 again.
            p[0] = static_cast<std::uint8_t>(x * 16);
            p[1] = static_cast<std::uint8_t>(y * 16);
            p[2] = 200;
            p[3] = 255;
        }
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(width);
    png.height = static_cast<png_uint_32>(height);
    png.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With a null buffer libpng only reports the size it needs; the second call does the writing.
    if (!png_image_write_to_memory(&png, nullptr, &size, 0, pixels.data(), 0, nullptr))
        throw std::runtime_error(png.message);
    std::string out(size, '\0');
    if (!png_image_write_to_memory(&png, out.data(), &size, 0, pixels.data(), 0, nullptr))
        throw std::runtime_error(png.message);
    out.resize(size);
    return out;
}

std::string encodeJpeg(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    std::vector<std::uint8_t> pixels;
    for (int i = 0; i < width * height; ++i) pixels.insert(pixels.end(), {r, g, b});
    tjhandle tj = tjInitCompress();
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    // Quality 95 without chroma subsampling keeps the decoded colour close to the input.
    const int rc =
        tjCompress2(tj, pixels.data(), width, 0, height, TJPF_RGB, &jpeg, &size, TJSAMP_444, 95, 0);
    // The bytes are copied before tjFree releases the library's buffer, and the throw waits until
    // buffer and handle are freed.
    std::string out = rc == 0 ? std::string(reinterpret_cast<char*>(jpeg), size) : std::string();
    tjFree(jpeg);
    tjDestroy(tj);
    if (rc != 0) throw std::runtime_error("JPEG encoding failed");
    return out;
}

}  // namespace sb::test
