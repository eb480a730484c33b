// The interface's sprites, painted from shapes (no outside art): rounded rectangles for panels and
// buttons, discs and rings for the thumb joystick, and the control icons (fist, foot, shield, jump
// arrow, pause, medkit, fire, star), all white with soft edges so an image's colour tints them; and
// the fighters' HUD portraits, small painted busts in each fighter's own colours (read from
// content/settings/portraits.json), shown with a white image colour. They are packed into one sheet
// so that a whole interface draws from one texture.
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
// The portraits' colours and looks, relative to the content folder.
inline constexpr const char* kPortraitsFile = "settings/portraits.json";

// One fighter's portrait: the sprite's name and the colours of the bust.
struct PortraitLook {
    enum class Hair { Short, Long, Bald, Mohawk, Bandana };
    std::string name;
    glm::vec3 shirt{0.5f}, skin{0.8f, 0.6f, 0.5f}, hair{0.1f}, backdrop{0.15f, 0.17f, 0.22f};
    Hair hairStyle = Hair::Short;
    bool scowl = false;  // brows drawn down towards the nose (the enemies)
};

// Reads the portraits file; an empty result with `error` naming the file and the entry on bad input.
std::vector<PortraitLook> readPortraitLooks(const std::string& text, const std::string& file,
                                            std::string& error);

SpriteSheet paintSpriteSheet(const std::vector<PortraitLook>& portraits);
// The record of one sprite, as content/sprites/NAME.json holds it.
std::string spriteRecord(const SheetSprite& sprite);

}  // namespace sb::tools
