// A sprite: a picture for interface images, read from content/sprites/NAME.json, or made at run
// time from a downloaded image. Drawing belongs to the renderer; the model keeps what layout needs.
//   {"texture": "ui/buttons.png", "size": [128, 64], "rect": [0, 0, 128, 64], "border": [8, 8, 8, 8]}
#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/core/codec.hpp"
#include "engine/core/reflection.hpp"

namespace sb {

class Sprite {
    REFLECT_RECORD(Sprite)
  public:
    static void describe(TypeBuilder<Sprite>& t);

    std::string texture;     // the picture file under content/, or a run-time texture's name
    glm::vec2 size{0.0f};    // native size in pixels
    glm::vec4 rect{0.0f};    // x, y, width, height in the texture; all zero for the whole texture
    glm::vec4 border{0.0f};  // left, bottom, right, top insets for sliced drawing
    float pixelsPerUnit = 100.0f;
};

// Registers the sprite resource kind (content/sprites/*.json).
void registerSpriteKind();

}  // namespace sb
