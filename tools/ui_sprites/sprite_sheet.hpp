// The interface's sprites, painted from shapes (no outside art): rounded rectangles for panels and
// buttons, discs and rings for the thumb joystick, and the control icons (fist, foot, shield, jump
// arrow, pause, medkit, fire), all white with soft edges so an image's colour tints them. They are
// packed into one sheet so that a whole interface draws from one texture.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace sb::tools {

struct SheetSprite {
    std::string name;
    glm::ivec4 rect{0};    // x, y (from the sheet's top row), width, height
    glm::ivec4 border{0};  // left, bottom, right, top insets for sliced drawing
};

struct SpriteSheet {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // row 0 at the top
    std::vector<SheetSprite> sprites;
};

// The picture file every record names, relative to the content folder.
inline constexpr const char* kSheetTexture = "sprites/ui_sheet.png";

SpriteSheet paintSpriteSheet();
// The record of one sprite, as content/sprites/NAME.json holds it.
std::string spriteRecord(const SheetSprite& sprite);

}  // namespace sb::tools
