// The forward renderer for OpenGL ES 3.0 (WebGL 2 on the web): the main camera's sky, every visible
// primitive shape instanced per shape kind, blob shadows, billboard particles, the full-screen fade
// the live canvases' interface, and the frame's screen-space drawing on top. A crowd costs the same few draw
// calls as one fighter.
#pragma once

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include <GLES3/gl3.h>

#include "engine/render/gl_program.hpp"
#include "engine/render/gl_ui_renderer.hpp"
#include "engine/render/render_queue.hpp"
#include "engine/render/shape_renderer.hpp"

namespace sb {

class World;
class RenderScene;
class FontAtlas;

struct RenderStats {
    int drawCalls = 0;
    uint64_t triangles = 0;
    int shapesDrawn = 0;
    int shapesCulled = 0;  // outside the camera's view
    int shadows = 0;
    int particles = 0;
    int screenQuads = 0;
    int interfaceDrawCalls = 0;  // the canvases' batches (also counted in drawCalls)
    int interfaceTriangles = 0;
};

class GlRenderer {
  public:
    // Builds shaders and buffers in the GL context current on this thread; check ready().
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    bool ready() const { return error_.empty(); }
    // Why the renderer could not start (shader log and the like).
    const std::string& error() const { return error_; }

    // Draws the World's render scene into the default framebuffer of the given size in pixels.
    void draw(World& world, glm::ivec2 framebufferSize);
    const RenderStats& stats() const { return stats_; }
    // What the last frame drew.
    const RenderQueue& queue() const { return queue_; }

    // The last drawn frame, read back before the buffers swap: RGBA, row 0 at the top.
    bool readPixels(std::vector<uint8_t>& rgba, glm::ivec2& size) const;
    // Reads the frame back and writes it as a PNG; false with a message in `error` on failure.
    bool saveScreenshot(const std::string& path, std::string& error) const;

    // Deletes every GL object now, while the context still exists; the destructor then does nothing.
    void release();
    // Forgets GL objects without touching GL (the context was lost or destroyed).
    void abandon();

  private:
    struct Mesh {
        GLuint vao = 0, vertexBuffer = 0, indexBuffer = 0;
        GLsizei indexCount = 0;
    };
    bool setUp();
    Mesh makeMesh(DrawShape shape);
    Mesh makeQuad();
    void upload(GLuint buffer, GLsizeiptr& capacity, const void* data, GLsizeiptr bytes);
    void drawSky(const class Camera& camera, const glm::mat4& viewProjection);
    void drawShapes(const glm::mat4& viewProjection, const class Camera& camera, const RenderScene& scene);
    void drawBlobs(const glm::mat4& viewProjection);
    void drawParticles(const glm::mat4& viewProjection, const class Camera& camera);
    void drawFade(const glm::vec4& color);
    void drawScreen(RenderScene& scene, glm::ivec2 size);
    void drawInterface(World& world, RenderScene& scene, glm::ivec2 size);
    // Brings the font atlas texture up to date with the atlas's image.
    void syncAtlas(FontAtlas& atlas);

    std::string error_;
    bool released_ = false;
    glm::ivec2 size_{0};
    RenderStats stats_;

    GlProgram shapeProgram_, skyProgram_, blobProgram_, particleProgram_, fillProgram_, screenProgram_;
    std::array<Mesh, kShapeCount> meshes_{};
    std::array<GLsizei, kShapeCount> meshTriangles_{};
    Mesh quad_;
    GLuint emptyVao_ = 0;  // full-screen passes make their vertices from gl_VertexID
    GLuint instanceBuffer_ = 0, screenVao_ = 0, screenBuffer_ = 0, atlasTexture_ = 0;
    GLsizeiptr instanceCapacity_ = 0, screenCapacity_ = 0;
    int atlasSize_ = 0;

    GlUiRenderer interface_;
    RenderQueue queue_;  // reused every frame, so a steady scene allocates nothing
};

}  // namespace sb
