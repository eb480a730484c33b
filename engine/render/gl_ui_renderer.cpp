/*
 * Turns an interface drawing list into GL calls: the vertices go into one growing buffer, then
 * draw walks the batches in order and picks texture, shader mode and scissor for each. textureFor
 * keeps GPU copies by texture index and version, so a picture is uploaded from inside the batch
 * loop when it is first needed. setUp comes first, and setUp, draw and release need the GL context
 * current; abandon drops the texture and buffer names without deleting them.
 */
#include "engine/render/gl_ui_renderer.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace sb {

namespace {

// Positions arrive in screen pixels with y up, which is also how GL counts window pixels.
constexpr const char* kVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The font atlas holds coverage in its red channel; pictures are colour with alpha.
constexpr const char* kFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform bool uCoverage;
out vec4 outColor;
void main() {
    vec4 t = texture(uTexture, vUv);
    outColor = uCoverage ? vec4(vColor.rgb, vColor.a * t.r) : vColor * t;
}
)";

}  // namespace

void makeScreenVertexArray(GLuint& vao, GLuint& buffer) {
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &buffer);
    glBindVertexArray(vao);
    // Each attribute pointer records the buffer bound at that moment, so the bind has to come
    // first. Locations 0, 1 and 2 match the layout in kVertex. The buffer has no storage yet; the
    // caller allocates it.
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    constexpr GLsizei stride = sizeof(ScreenVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, glBufferOffset(offsetof(ScreenVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, glBufferOffset(offsetof(ScreenVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, glBufferOffset(offsetof(ScreenVertex, color)));
    glBindVertexArray(0);
}

// Does nothing after release or abandon, since both set released_.
GlUiRenderer::~GlUiRenderer() {
    release();
}

bool GlUiRenderer::setUp(std::string& error) {
    if (!program_.build("interface", kVertex, kFragment, error)) return false;
    makeScreenVertexArray(vao_, buffer_);
    return true;
}

GLuint GlUiRenderer::textureFor(const UiTexture& texture, size_t index) {
    // Slots grow to reach the index: index 3 on an empty list makes four, and id 0 marks those
    // without a texture yet.
    if (uploaded_.size() <= index) uploaded_.resize(index + 1);
    Uploaded& u = uploaded_[index];
    if (u.id && u.version == texture.version) return u.id;
    if (!u.id) glGenTextures(1, &u.id);
    u.version = texture.version;
    glBindTexture(GL_TEXTURE_2D, u.id);
    // GL's default minifying filter expects mipmaps; with only level 0 uploaded, the texture would
    // be incomplete without this.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const ImageData& image = *texture.image;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.rgba.data());
    return u.id;
}

int GlUiRenderer::draw(const UiDrawList& list, const std::vector<UiTexture>& textures, GLuint fontAtlas,
                       glm::ivec2 size) {
    if (list.vertices.empty() || !program_.id()) return 0;
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const auto bytes = static_cast<GLsizeiptr>(list.vertices.size() * sizeof(ScreenVertex));
    // Storage at least doubles when it grows, so slowly rising sizes rarely reallocate: from 1000
    // bytes, a need of 1200 gives 2000 and a need of 5000 gives 5000. The vertex array refers to
    // the buffer's name, so its pointers survive the new storage.
    if (bytes > capacity_) {
        capacity_ = std::max<GLsizeiptr>(bytes, capacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, capacity_, nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, list.vertices.data());

    // These settings stay in force after draw returns; only the scissor test and the vertex array
    // binding are reset at the end.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_.id());
    glUniform2f(program_.uniform("uScreen"), static_cast<float>(size.x), static_cast<float>(size.y));
    glUniform1i(program_.uniform("uTexture"), 0);
    const GLint coverage = program_.uniform("uCoverage");
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);

    int calls = 0;
    for (const UiBatch& b : list.batches) {
        if (b.vertexCount == 0) continue;
        if (b.texture == UiBatch::kFontAtlas) {
            glBindTexture(GL_TEXTURE_2D, fontAtlas);
            glUniform1i(coverage, 1);
        } else {
            const auto index = static_cast<size_t>(b.texture);
            // A batch whose picture is absent is skipped and not counted. textureFor relies on
            // this check, as it dereferences the image.
            if (index >= textures.size() || !textures[index].image) continue;
            glBindTexture(GL_TEXTURE_2D, textureFor(textures[index], index));
            glUniform1i(coverage, 0);
        }
        if (b.clipped) {
            glEnable(GL_SCISSOR_TEST);
            // Rounded outwards so that partly covered pixels are kept: 10.4 to 20.2 becomes 10 to
            // 21, width 11. An inverted rectangle gets size 0 and draws nothing, where a negative
            // size would be a GL error.
            const glm::ivec2 lo(glm::floor(b.clip.min)), hi(glm::ceil(b.clip.max()));
            glScissor(lo.x, lo.y, std::max(hi.x - lo.x, 0), std::max(hi.y - lo.y, 0));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.firstVertex), static_cast<GLsizei>(b.vertexCount));
        ++calls;
    }
    // The scissor also limits glClear, so a clip left on would cut later clears.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    return calls;
}

void GlUiRenderer::release() {
    if (released_) return;
    released_ = true;
    program_.release();
    for (Uploaded& u : uploaded_)
        if (u.id) glDeleteTextures(1, &u.id);
    uploaded_.clear();
    if (buffer_) glDeleteBuffers(1, &buffer_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    buffer_ = vao_ = 0;
}

void GlUiRenderer::abandon() {
    program_.abandon();
    uploaded_.clear();
    buffer_ = vao_ = 0;
    released_ = true;
}

}  // namespace sb
