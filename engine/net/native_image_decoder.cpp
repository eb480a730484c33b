/*
 * Picks a codec by the leading bytes, then has it decode into an RGBA ImageData. Both codec paths
 * run in the same order: read the header, check the size with sizeFault(), allocate the pixels,
 * decode. PNG data first passes a walk over its chunk lengths. Each failure leaves through fail()
 * with a null image and a reason, and small guard structs release the codec's state on every
 * return.
 */
#include "engine/net/native_image_decoder.hpp"

#include <cstdint>
#include <cstring>
#include <string>

#include <png.h>
#include <turbojpeg.h>

namespace sb {

namespace {

constexpr std::uint8_t kPngMagic[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// Returns an empty string when the size is acceptable. Both limits matter: 8192x8192 passes the
// side limit but has 67,108,864 pixels against 16,777,216 allowed, while 4096x4096 meets that
// limit exactly and passes.
std::string sizeFault(int width, int height) {
    if (width <= 0 || height <= 0)
        return "image has no pixels (" + std::to_string(width) + "x" + std::to_string(height) + ")";
    if (width > ImageDecoder::kMaxSide || height > ImageDecoder::kMaxSide ||
        static_cast<std::int64_t>(width) * height > ImageDecoder::kMaxPixels)
        return "image of " + std::to_string(width) + "x" + std::to_string(height) +
               " pixels is larger than allowed";
    return {};
}

ImageDecodeResult fail(std::string why) {
    return {nullptr, std::move(why)};
}

ImageDecodeResult decodeJpeg(std::span<const std::uint8_t> bytes) {
    tjhandle tj = tjInitDecompress();
    if (tj == nullptr) return fail("JPEG decoder could not start");
    // Destroys the handle on every return below. The error texts are copied out of the handle
    // before this runs, as the return value is built first.
    struct Closer {
        tjhandle h;
        ~Closer() { tjDestroy(h); }
    } closer{tj};
    // The turbojpeg interface takes non-const buffers but does not write to them.
    auto* data = const_cast<unsigned char*>(bytes.data());
    // unsigned long has 32 bits on some platforms; decode() has already capped the size at 32 MiB,
    // so nothing is cut off.
    const auto size = static_cast<unsigned long>(bytes.size());
    int width = 0, height = 0, subsampling = 0, colorspace = 0;
    if (tjDecompressHeader3(tj, data, size, &width, &height, &subsampling, &colorspace) != 0)
        return fail(std::string("JPEG header unreadable: ") + tjGetErrorStr2(tj));
    if (std::string fault = sizeFault(width, height); !fault.empty()) return fail("JPEG " + fault);
    auto image = std::make_shared<ImageData>();
    image->width = width;
    image->height = height;
    image->rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    // A warning (such as data cut short) stops the decode: a half-grey picture is not a picture.
    if (tjDecompress2(tj, data, size, image->rgba.data(), width, 0, height, TJPF_RGBA,
                      TJFLAG_STOPONWARNING) != 0)
        return fail(std::string("JPEG data damaged: ") + tjGetErrorStr2(tj));
    return {std::move(image), {}};
}

// Each byte is widened before shifting, since a high byte of 0x80 or more would overflow a signed
// int. Bytes 00 00 00 0D give 13.
std::uint32_t bigEndian32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// Walks the chunks after the signature and refuses one whose length runs past the end of the
// bytes: libpng allocates an ancillary chunk's claimed length before reading it, so a 47-byte file
// claiming a 2 GB text chunk would cost 2 GB.
std::string pngChunkFault(std::span<const std::uint8_t> bytes) {
    // Needs at least 8 bytes, which decode() has checked by matching the signature; with fewer,
    // the subtraction below would wrap around.
    std::size_t at = sizeof kPngMagic;
    while (bytes.size() - at >= 8) {
        const std::uint32_t length = bigEndian32(bytes.data() + at);
        const std::string type(reinterpret_cast<const char*>(bytes.data() + at + 4), 4);
        // Counts what follows the 8 bytes of length and type. In a 47-byte file whose second chunk
        // starts at 33, 6 bytes are left, so a 2 GB claim is refused. Length is compared first so
        // that left - length cannot wrap.
        const std::size_t left = bytes.size() - at - 8;
        // 4 bytes of checksum follow the data.
        if (length > left || left - length < 4)
            return "PNG chunk at byte " + std::to_string(at) + " claims " + std::to_string(length) +
                   " bytes of data, but only " + std::to_string(left) + " bytes follow";
        if (type == "IEND") return {};
        // Length, type and checksum take 12 bytes: a 13-byte header chunk at 8 leads to 33. The
        // check above keeps this within the bytes.
        at += 12 + length;
    }
    return {};  // a file cut between chunks: libpng reports it
}

ImageDecodeResult decodePng(std::span<const std::uint8_t> bytes) {
    if (std::string fault = pngChunkFault(bytes); !fault.empty()) return fail(fault);
    png_image png;
    // Zeroed before the guard exists, because png_image_free() looks at the opaque pointer even
    // when reading never began.
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    struct Freer {
        png_image* p;
        ~Freer() { png_image_free(p); }
    } freer{&png};
    if (png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()) == 0)
        return fail(std::string("PNG header unreadable: ") + png.message);
    if (std::string fault = sizeFault(static_cast<int>(png.width), static_cast<int>(png.height));
        !fault.empty())
        return fail("PNG " + fault);
    // Set after the header read, which stores the file's own format here, and before
    // PNG_IMAGE_SIZE, which computes the buffer size from it. libpng then converts grey, palette
    // and 16-bit pictures to 8-bit RGBA.
    png.format = PNG_FORMAT_RGBA;
    auto image = std::make_shared<ImageData>();
    image->width = static_cast<int>(png.width);
    image->height = static_cast<int>(png.height);
    image->rgba.resize(PNG_IMAGE_SIZE(png));
    // A row stride of 0 means tightly packed rows; no background is needed as alpha is kept, and
    // no colour map as the output has none.
    if (png_image_finish_read(&png, nullptr, image->rgba.data(), 0, nullptr) == 0)
        return fail(std::string("PNG data damaged: ") + png.message);
    return {std::move(image), {}};
}

class NativeImageDecoder : public ImageDecoder {
  public:
    ImageDecodeResult decode(std::span<const std::uint8_t> bytes) const override {
        if (bytes.size() > kMaxBytes)
            return fail("image of " + std::to_string(bytes.size()) + " bytes is larger than the " +
                        std::to_string(kMaxBytes) + " allowed");
        // The length is tested before any byte is read, so empty or very short input falls through
        // to the last failure.
        if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF)
            return decodeJpeg(bytes);
        if (bytes.size() >= sizeof kPngMagic && std::memcmp(bytes.data(), kPngMagic, sizeof kPngMagic) == 0)
            return decodePng(bytes);
        return fail("not a JPEG or PNG image (" + std::to_string(bytes.size()) + " bytes)");
    }
};

}  // namespace

std::unique_ptr<ImageDecoder> makeNativeImageDecoder() {
    return std::make_unique<NativeImageDecoder>();
}

}  // namespace sb
