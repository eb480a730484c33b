/*
 * Turns a decoded picture into a sprite by handing its pixels to the interface's drawer and naming
 * them in the sprite. Both refusals return before the drawer is touched, so a refused picture
 * registers no texture.
 */
#include "game/promotion/downloaded_sprite.hpp"

#include <memory>

#include "engine/core/world.hpp"
#include "engine/render/ui_drawer.hpp"

namespace sb::promotion {

Asset<Sprite> spriteOfDownload(World& world, const Asset<ImageData>& image, std::string& why) {
    if (!image) {
        why = "no picture";
        return {};
    }
    // One side over the limit is enough: 2048x2048 passes, 2049x10 is refused.
    if (image->width > kMaxSide || image->height > kMaxSide) {
        why = image.name() + " is " + std::to_string(image->width) + "x" + std::to_string(image->height) +
              " pixels, larger than the " + std::to_string(kMaxSide) + " a side may have";
        return {};
    }
    // "download:" never starts a content file's name, so the drawer never looks for one on disk.
    const std::string texture = "download:" + image.name();
    // The sprite finds its pixels by name alone, so this name and sprite->texture must stay
    // identical.
    world.system<UiDrawer>().setTexture(texture, image.shared());
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = texture;
    sprite->size = glm::vec2(static_cast<float>(image->width), static_cast<float>(image->height));
    return Asset<Sprite>(texture, std::move(sprite));
}

}  // namespace sb::promotion
