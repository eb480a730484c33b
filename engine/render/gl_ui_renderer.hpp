// Draws a frame's interface drawing list with OpenGL ES 3: one vertex upload, then one draw call per
// batch (a batch shares a texture and a clip rectangle). Pictures go to the GPU the first time a
// batch uses them and again only when their version changes.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include <GLES3/gl3.h>

#include "engine/render/gl_program.hpp"
#include "engine/render/ui_drawer.hpp"

namespace sb {

// A vertex array and its buffer laid out for ScreenVertex (position, uv, colour), the vertex of every
// screen-space draw: the interface and the screen draw list.
void makeScreenVertexArray(GLuint& vao, GLuint& buffer);

class GlUiRenderer {
  public:
    GlUiRenderer() = default;
    ~GlUiRenderer();
    GlUiRenderer(const GlUiRenderer&) = delete;
    GlUiRenderer& operator=(const GlUiRenderer&) = delete;

    // Builds the program and buffers in the current context; false with a message in `error`.
    bool setUp(std::string& error);
    // Draws the list over whatever is in the framebuffer; returns the draw calls it made.
    int draw(const UiDrawList& list, const std::vector<UiTexture>& textures, GLuint fontAtlas,
             glm::ivec2 framebufferSize);
    void release();
    void abandon();

  private:
    struct Uploaded {
        GLuint id = 0;
        uint64_t version = 0;
    };
    GLuint textureFor(const UiTexture& texture, size_t index);

    GlProgram program_;
    GLuint vao_ = 0, buffer_ = 0;
    GLsizeiptr capacity_ = 0;
    std::vector<Uploaded> uploaded_;  // by texture index
    bool released_ = false;
};

}  // namespace sb
