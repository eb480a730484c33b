// Screen-space drawing for one frame: plain rectangles and text, in the order they are added, drawn
// by the renderer over the 3D view. Coordinates are window pixels with y down from the top-left.
// It lies over the canvases (which UiDrawer draws), for overlays drawn straight from code.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <string_view>
#include <vector>

#include "engine/render/font_atlas.hpp"

namespace sb {

struct ScreenVertex {
    glm::vec2 position;  // pixels
    glm::vec2 uv;        // font atlas coordinates
    glm::vec4 color;
};

class ScreenDrawList {
  public:
    // Everything drawn so far this frame, six vertices per quad.
    const std::vector<ScreenVertex>& vertices() const { return vertices_; }
    size_t quadCount() const { return vertices_.size() / 6; }
    void clear() { vertices_.clear(); }

    void addRect(glm::vec2 min, glm::vec2 max, glm::vec4 color, const FontAtlas& atlas);
    void addQuad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 color);
    // A line of text with the left end of its baseline at `origin`; returns its quads' count.
    size_t addText(FontAtlas& atlas, std::string_view utf8, glm::vec2 origin, int pixelSize, glm::vec4 color);

  private:
    std::vector<ScreenVertex> vertices_;
    std::vector<GlyphQuad> layout_;  // reused between calls
};

}  // namespace sb
