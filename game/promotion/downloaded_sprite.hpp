// A downloaded picture as an interface sprite: its pixels become a run-time texture of the
// interface's drawer, under a name no content file can have, and the sprite covers the whole of it.
// Pictures larger than kMaxSide on either side are refused (null) with the reason in `why`.
#pragma once

#include <string>

#include "engine/core/resources.hpp"
#include "engine/net/image_data.hpp"
#include "engine/ui/sprite.hpp"

namespace sb {
class World;
}

namespace sb::promotion {

inline constexpr int kMaxSide = 2048;

Asset<Sprite> spriteOfDownload(World& world, const Asset<ImageData>& image, std::string& why);

}  // namespace sb::promotion
