/*
 * Refuses every picture without reading it: null image, fixed reason.
 */
#include "engine/net/image_decoder.hpp"

namespace sb {

ImageDecodeResult NoImageDecoder::decode(std::span<const std::uint8_t>) const {
    return {nullptr, "this host has no image decoder"};
}

}  // namespace sb
