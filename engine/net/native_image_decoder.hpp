// The native hosts' image decoder: JPEG with libjpeg-turbo, PNG with libpng.
#pragma once

#include <memory>

#include "engine/net/image_decoder.hpp"

namespace sb {

std::unique_ptr<ImageDecoder> makeNativeImageDecoder();

}  // namespace sb
