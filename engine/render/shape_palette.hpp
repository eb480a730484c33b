// Named colours for the shapes of one model. A ShapeRenderer that names a `paint` takes its colour
// from the nearest palette on its own object or above it that has that name, so one model template
// is dressed differently per instance by overriding nothing but its palette.
#pragma once

#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.hpp"

namespace sb {

struct PaletteColor {
    REFLECT_RECORD(PaletteColor)
  public:
    std::string name;
    glm::vec4 color{1.0f};

    static void describe(TypeBuilder<PaletteColor>& t);
};

class ShapePalette : public Component {
    REFLECT_TYPE(ShapePalette, Component)
  public:
    std::vector<PaletteColor> colors;

    static void describe(TypeBuilder<ShapePalette>& t);

    // The colour of that name, or null.
    const glm::vec4* find(std::string_view name) const;
};

}  // namespace sb
