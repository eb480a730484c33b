// The image decoder on downloaded bytes: a picture of the size it says, or an error text.
#include "engine/net/native_image_decoder.hpp"

#include "tests/fuzz/fuzz_world.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto decoder = sb::makeNativeImageDecoder();
    const sb::ImageDecodeResult result = decoder->decode({data, size});
    if (result.image) {
        const auto& image = *result.image;
        if (image.rgba.size() !=
            static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4)
            __builtin_trap();
    } else if (result.error.empty()) {
        __builtin_trap();
    }
    return 0;
}
