/*
 * Turns rectangles and laid-out text into two triangles per quad, all in one vertex list that
 * keeps the order of the calls.
 */
#include "engine/render/screen_draw_list.hpp"

namespace sb {

void ScreenDrawList::addQuad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax,
                             glm::vec4 color) {
    const ScreenVertex a{min, uvMin, color};
    const ScreenVertex b{{max.x, min.y}, {uvMax.x, uvMin.y}, color};
    const ScreenVertex c{max, uvMax, color};
    const ScreenVertex d{{min.x, max.y}, {uvMin.x, uvMax.y}, color};
    vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
}

void ScreenDrawList::addRect(glm::vec2 min, glm::vec2 max, glm::vec4 color, const FontAtlas& atlas) {
    // Both uv corners are the atlas's white point, so the rectangle shows its plain colour through
    // the same texture as the text.
    const glm::vec2 white = atlas.whiteUv();
    addQuad(min, max, white, white, color);
}

size_t ScreenDrawList::addText(FontAtlas& atlas, std::string_view utf8, glm::vec2 origin, int pixelSize,
                               glm::vec4 color) {
    // Emptied first, so the count returned covers this call alone.
    layout_.clear();
    atlas.layoutText(utf8, pixelSize, origin, layout_);
    for (const GlyphQuad& q : layout_) addQuad(q.screenMin, q.screenMax, q.uvMin, q.uvMax, color);
    return layout_.size();
}

}  // namespace sb
