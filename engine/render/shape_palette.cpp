/*
 * Lists the palette's fields for reflection and finds a colour by exact name, going through the
 * entries in order.
 */
#include "engine/render/shape_palette.hpp"

namespace sb {

void PaletteColor::describe(TypeBuilder<PaletteColor>& t) {
    t.field("name", &PaletteColor::name).field("color", &PaletteColor::color);
}

void ShapePalette::describe(TypeBuilder<ShapePalette>& t) {
    t.field("colors", &ShapePalette::colors);
}

const glm::vec4* ShapePalette::find(std::string_view name) const {
    for (const PaletteColor& c : colors)
        if (c.name == name) return &c.color;
    // When a name occurs twice, the first entry wins.
    return nullptr;
}

}  // namespace sb
