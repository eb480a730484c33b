// Image decoding behind a small interface: JPEG and PNG from bytes of unknown origin. Garbage,
// truncated data and oversized pictures give an error text, never a crash. The desktop and headless
// hosts decode with libjpeg-turbo and libpng; the web host uses the browser's decoder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/net/image_data.hpp"

namespace sb {

struct ImageDecodeResult {
    std::shared_ptr<const ImageData> image;  // null on failure
    std::string error;
};

class ImageDecoder {
  public:
    // Pictures larger than this on either side are refused before any pixel is decoded.
    static constexpr int kMaxSide = 8192;
    static constexpr std::int64_t kMaxPixels = 16 * 1024 * 1024;

    virtual ~ImageDecoder() = default;
    virtual ImageDecodeResult decode(std::span<const std::uint8_t> bytes) const = 0;
};

// libjpeg-turbo and libpng.
std::unique_ptr<ImageDecoder> makeNativeImageDecoder();

}  // namespace sb
