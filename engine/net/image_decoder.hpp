// Image decoding behind a small interface: JPEG and PNG from bytes of unknown origin. Garbage,
// truncated data and oversized pictures (in bytes or in pixels) give an error text, never a crash,
// and nothing is allocated for a size the bytes only claim. A host provides it
// (engine/host/host_services.hpp): the native hosts libjpeg-turbo and libpng (engine_net_native),
// the web host the browser's decoder.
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
    // Encoded pictures larger than this are refused before they are looked at.
    static constexpr std::size_t kMaxBytes = 32 * 1024 * 1024;

    virtual ~ImageDecoder() = default;
    virtual ImageDecodeResult decode(std::span<const std::uint8_t> bytes) const = 0;
};

// What a host without an image decoder gets: every picture is refused with that reason.
class NoImageDecoder : public ImageDecoder {
  public:
    ImageDecodeResult decode(std::span<const std::uint8_t> bytes) const override;
};

}  // namespace sb
