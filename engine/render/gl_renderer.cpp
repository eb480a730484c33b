/*
 * Draws one frame of a World through OpenGL ES as a fixed chain of passes: sky, opaque shapes,
 * blob shadows, particles, fade, interface, then screen quads. The render queue is built once per
 * frame from the main camera and the three instanced passes read it, each refilling the same
 * instance buffer just before drawing. Shapes write depth; shadows and particles only test against
 * it, and the later screen programs ignore it, so the order of the passes decides what covers
 * what. Passes set the GL state they need and undo what would disturb a later one. Nothing is
 * drawn unless setup succeeded, and GL objects are either deleted once or forgotten.
 */
#include "engine/render/gl_renderer.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/font_atlas.hpp"
#include "engine/render/particle_emitter.hpp"
#include "engine/render/png_writer.hpp"
#include "engine/render/render_scene.hpp"
#include "engine/render/shape_mesh.hpp"
#include "engine/render/ui_drawer.hpp"

namespace sb {

namespace {

// Locations 0 to 2 advance per vertex and 3 to 8 per instance. The stretch moves vertices along
// local y before the model matrix, so a vertex with aCapSide 1 and iStretch 0.5 rises 0.5 local
// units and one with 0 stays put. For the normal, an x scale of 2 gives scale2.x = 4; dividing by
// 4 and multiplying by the matrix's 2 leaves 1/2, the inverse scale. The 1e-8 floor keeps an axis
// scaled to zero from dividing by zero.
constexpr const char* kShapeVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in float aCapSide;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in float iStretch;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec4 vColor;
out vec3 vWorld;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec3 local = aPosition + vec3(0.0, aCapSide * iStretch, 0.0);
    vec4 world = model * vec4(local, 1.0);
    // Dividing by the squared axis scales gives the inverse transpose for rotation times scale.
    vec3 scale2 = vec3(dot(model[0].xyz, model[0].xyz), dot(model[1].xyz, model[1].xyz),
                       dot(model[2].xyz, model[2].xyz));
    vNormal = mat3(model) * (aNormal / max(scale2, vec3(1e-8)));
    vColor = iColor;
    vWorld = world.xyz;
    gl_Position = uViewProjection * world;
}
)";

// uLight is used as a unit vector pointing towards the light. Ambient runs from 0.24 for a normal
// facing straight down to 0.60 straight up. Fog grows linearly with distance: with start 20 and
// end 60, a pixel 30 units away gets (30 - 20) / 40 = 0.25. The 1e-3 floor covers an end equal to
// the start, and uFog.z = 0 switches fog off without another program.
constexpr const char* kShapeFragment = R"(#version 300 es
precision highp float;
in vec3 vNormal;
in vec4 vColor;
in vec3 vWorld;
uniform vec3 uEye;
uniform vec3 uLight;
uniform vec4 uFogColor;
uniform vec3 uFog;  // start, end, on
out vec4 outColor;
void main() {
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, uLight), 0.0);
    float ambient = 0.42 + 0.18 * n.y;  // a brighter sky above than ground below
    vec3 color = vColor.rgb * (ambient + 0.62 * diffuse);
    // Per pixel: the street's long faces would get their far corners' fog if it came from the vertices.
    float fog = uFog.z * clamp((distance(vWorld, uEye) - uFog.x) / max(uFog.y - uFog.x, 1e-3), 0.0, 1.0);
    outColor = vec4(mix(color, uFogColor.rgb, fog), 1.0);
}
)";

// Vertex ids 0, 1 and 2 become (-1,-1), (3,-1) and (-1,3): one oversized triangle that covers the
// whole clip square, with no vertex buffer and no diagonal seam. Its winding is counter-clockwise,
// which matters when culling is on.
constexpr const char* kFullScreenVertex = R"(#version 300 es
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
    vNdc = p;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

// Unprojects the pixel to the far plane and takes the ray from the eye through it, so the gradient
// follows the camera's tilt. The square root makes the colour change fastest near the horizon:
// direction.y = 0.1125 gives t = 0.25 and already an even mix. Rays below the horizon clamp to
// uHorizon.
constexpr const char* kSkyFragment = R"(#version 300 es
precision highp float;
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uEye;
uniform vec4 uTop;
uniform vec4 uHorizon;
out vec4 outColor;
void main() {
    vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 direction = normalize(far.xyz / far.w - uEye);
    float t = clamp(direction.y / 0.45, 0.0, 1.0);
    outColor = vec4(mix(uHorizon.rgb, uTop.rgb, sqrt(t)), 1.0);
}
)";

constexpr const char* kFillFragment = R"(#version 300 es
precision mediump float;
uniform vec4 uColor;
out vec4 outColor;
void main() { outColor = uColor; }
)";

// Lays the quad flat in the world's xz plane at the centre's height, scaled by the radius in w.
// vLocal keeps the unscaled corner, so the falloff in the fragment shader doesn't depend on the
// radius.
constexpr const char* kBlobVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 iCenterRadius;
layout(location = 4) in float iAlpha;
uniform mat4 uViewProjection;
out vec2 vLocal;
out float vAlpha;
void main() {
    vLocal = aPosition.xz;
    vAlpha = iAlpha;
    vec3 world = iCenterRadius.xyz + vec3(aPosition.x, 0.0, aPosition.z) * iCenterRadius.w;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Full strength out to 0.35 of the radius, then a smooth fall to nothing at 1; at 0.675, halfway
// between, half of vAlpha remains. The quad's corners beyond the circle come out fully
// transparent.
constexpr const char* kBlobFragment = R"(#version 300 es
precision mediump float;
in vec2 vLocal;
in float vAlpha;
out vec4 outColor;
void main() {
    float d = length(vLocal);
    outColor = vec4(0.0, 0.0, 0.0, vAlpha * (1.0 - smoothstep(0.35, 1.0, d)));
}
)";

// Builds a billboard: the quad's x follows the camera's right and its z the camera's up.
// iPositionSize.w is a full width, hence the 0.5: with w = 2, a corner at x = 1 lands one unit to
// the right of the centre.
constexpr const char* kParticleVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 iPositionSize;
layout(location = 4) in vec4 iColor;
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vLocal;
out vec4 vColor;
void main() {
    vLocal = aPosition.xz;
    vColor = iColor;
    vec3 world = iPositionSize.xyz + (uRight * aPosition.x + uUp * aPosition.z) * (0.5 * iPositionSize.w);
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

constexpr const char* kParticleFragment = R"(#version 300 es
precision mediump float;
in vec2 vLocal;
in vec4 vColor;
out vec4 outColor;
void main() {
    float a = vColor.a * (1.0 - smoothstep(0.25, 1.0, length(vLocal)));
    outColor = vec4(vColor.rgb * a, a);  // premultiplied, for both blend modes
}
)";

// Turns pixels with y down into clip space with y up. On an 800 by 600 target, (0,0) maps to
// (-1,1) and (400,300) to (0,0).
constexpr const char* kScreenVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// The atlas holds coverage in its red channel, which scales the vertex alpha. A quad whose uv
// points at a fully covered texel therefore gets its plain colour, so text and rectangles can
// share one draw call.
constexpr const char* kScreenFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
out vec4 outColor;
void main() {
    outColor = vec4(vColor.rgb, vColor.a * texture(uAtlas, vUv).r);
}
)";

// The pointer call records the buffer currently bound to GL_ARRAY_BUFFER into the bound vertex
// array, so both must be bound before calling this. Divisor 1 makes the attribute step once per
// instance instead of once per vertex.
void setInstanceAttribute(GLuint location, GLint components, GLsizei stride, size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, stride, glBufferOffset(offset));
    glVertexAttribDivisor(location, 1);
}

void uniformColor(GLint location, const glm::vec4& c) {
    glUniform4f(location, c.r, c.g, c.b, c.a);
}

}  // namespace

// A failed setup doesn't throw. The message stays in error_, which is also what ready() tests, so
// draw() and readPixels() then return early.
GlRenderer::GlRenderer() {
    if (!setUp()) Log::error("RENDER", error_);
}

// Issues GL deletes unless release() or abandon() ran earlier, so without either the context must
// still be current here.
GlRenderer::~GlRenderer() {
    release();
}

// Stops at the first failure with the reason in error_. Objects made up to that point keep their
// names in the members and are deleted by release(), which skips names that are still 0.
bool GlRenderer::setUp() {
    struct Build {
        GlProgram& program;
        const char* name;
        const char* vertex;
        const char* fragment;
    };
    // Holds references because GlProgram can't be copied: each program is built in place in its
    // member. Sky and fade share the full-screen vertex shader.
    const Build builds[] = {{shapeProgram_, "shape", kShapeVertex, kShapeFragment},
                            {skyProgram_, "sky", kFullScreenVertex, kSkyFragment},
                            {fillProgram_, "fade", kFullScreenVertex, kFillFragment},
                            {blobProgram_, "shadow", kBlobVertex, kBlobFragment},
                            {particleProgram_, "particle", kParticleVertex, kParticleFragment},
                            {screenProgram_, "screen", kScreenVertex, kScreenFragment}};
    for (const Build& b : builds)
        if (!b.program.build(b.name, b.vertex, b.fragment, error_)) return false;
    if (!interface_.setUp(error_)) return false;

    glGenBuffers(1, &instanceBuffer_);
    // A mesh's slot is its DrawShape value, and drawShapes indexes meshes_ and meshTriangles_ the
    // same way.
    for (int s = 0; s < kShapeCount; ++s)
        meshes_[static_cast<size_t>(s)] = makeMesh(static_cast<DrawShape>(s));
    quad_ = makeQuad();
    glGenVertexArrays(1, &emptyVao_);

    makeScreenVertexArray(screenVao_, screenBuffer_);

    // GL keeps an error flag until it is read, so one check at the end stands for the buffer and
    // vertex array calls above instead of a test after each.
    if (const GLenum e = glGetError(); e != GL_NO_ERROR) {
        error_ = "OpenGL error " + std::to_string(e) + " while setting up the renderer";
        return false;
    }
    return true;
}

// Uploads a shape's geometry once and records its layout in a vertex array. Only the per-vertex
// locations 0 to 2 are set here; drawShapes points 3 to 8 at the instance data, since their
// offsets change with each frame's queue. The triangle count is kept apart for the statistics.
GlRenderer::Mesh GlRenderer::makeMesh(DrawShape shape) {
    const ShapeMesh source = makeShapeMesh(shape);
    meshTriangles_[static_cast<size_t>(shape)] = static_cast<GLsizei>(source.triangleCount());
    Mesh m;
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vertexBuffer);
    glGenBuffers(1, &m.indexBuffer);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(source.vertices.size() * sizeof(MeshVertex)),
                 source.vertices.data(), GL_STATIC_DRAW);
    constexpr GLsizei stride = sizeof(MeshVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, glBufferOffset(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, glBufferOffset(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, stride, glBufferOffset(offsetof(MeshVertex, capSide)));
    // The index buffer binding is part of the vertex array's state, so it has to be made while
    // m.vao is bound. The indices are 16-bit, matching GL_UNSIGNED_SHORT in the draw calls.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(source.indices.size() * sizeof(uint16_t)),
                 source.indices.data(), GL_STATIC_DRAW);
    m.indexCount = static_cast<GLsizei>(source.indices.size());
    // Unbinding keeps later index buffer bindings from changing this mesh's vertex array.
    glBindVertexArray(0);
    return m;
}

// The quad shared by blob shadows and particles. Both shaders read only the position from the
// mesh, so the other MeshVertex fields are skipped through the stride; locations 3 and 4 are set
// by each pass for its own instance layout.
GlRenderer::Mesh GlRenderer::makeQuad() {
    const ShapeMesh source = makeQuadMesh();
    Mesh m;
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vertexBuffer);
    glGenBuffers(1, &m.indexBuffer);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(source.vertices.size() * sizeof(MeshVertex)),
                 source.vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          glBufferOffset(offsetof(MeshVertex, position)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(source.indices.size() * sizeof(uint16_t)),
                 source.indices.data(), GL_STATIC_DRAW);
    m.indexCount = static_cast<GLsizei>(source.indices.size());
    glBindVertexArray(0);
    return m;
}

// Overwrites the buffer from its start and leaves it bound to GL_ARRAY_BUFFER, which the attribute
// setup after it relies on. Storage only grows, at least doubling: with a capacity of 1000, a
// request for 1200 bytes allocates 2000 and one for 5000 allocates 5000. `capacity` must be the
// value kept for this same buffer.
void GlRenderer::upload(GLuint buffer, GLsizeiptr& capacity, const void* data, GLsizeiptr bytes) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    if (bytes > capacity) {
        capacity = std::max<GLsizeiptr>(bytes, capacity * 2);
        glBufferData(GL_ARRAY_BUFFER, capacity, nullptr, GL_DYNAMIC_DRAW);
    }
    if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, data);
}

void GlRenderer::draw(World& world, glm::ivec2 framebufferSize) {
    // Cleared before the early return, so a skipped frame reports zeros and not the previous
    // frame's counts.
    stats_ = {};
    // A minimised window has no pixels: nothing is drawn (and drawnAt leaves the World as it was).
    if (!ready() || framebufferSize.x <= 0 || framebufferSize.y <= 0) return;
    // Kept for readPixels, which reads back a frame of exactly this size.
    size_ = framebufferSize;
    RenderScene& scene = world.system<RenderScene>();
    scene.drawnAt(size_);

    glViewport(0, 0, size_.x, size_.y);
    // glClear obeys the depth mask; with writes left off by an earlier pass the old depth values
    // would survive the clear.
    glDepthMask(GL_TRUE);
    Camera* camera = Camera::main(world);
    const glm::vec4 clear = camera ? camera->backgroundColor : glm::vec4(0, 0, 0, 1);
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    if (camera) {
        const glm::mat4 viewProjection = camera->viewProjection();
        // Must come before the shape, blob and particle passes, which take their instances from
        // the queue.
        queue_.build(scene, *camera);
        if (camera->clear == CameraClear::SkyGradient) drawSky(*camera, viewProjection);
        drawShapes(viewProjection, *camera, scene);
        drawBlobs(viewProjection);
        drawParticles(viewProjection, *camera);
    }
    // From here on no camera is needed. The fade covers the 3D scene only; interface and screen
    // quads are drawn after it and stay at full strength.
    drawFade(scene.fade());
    drawInterface(world, scene, size_);
    drawScreen(scene, size_);
    glBindVertexArray(0);
}

void GlRenderer::drawSky(const Camera& camera, const glm::mat4& viewProjection) {
    // Switching the depth test off also stops depth writes, so the sky leaves the cleared depth in
    // place and every later shape can draw over it.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glUseProgram(skyProgram_.id());
    const glm::mat4 inverse = glm::inverse(viewProjection);
    glUniformMatrix4fv(skyProgram_.uniform("uInverseViewProjection"), 1, GL_FALSE, &inverse[0][0]);
    const glm::vec3 eye = camera.transform().position();
    glUniform3f(skyProgram_.uniform("uEye"), eye.x, eye.y, eye.z);
    uniformColor(skyProgram_.uniform("uTop"), camera.skyTopColor);
    uniformColor(skyProgram_.uniform("uHorizon"), camera.skyHorizonColor);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
    ++stats_.triangles;
}

void GlRenderer::drawShapes(const glm::mat4& viewProjection, const Camera& camera, const RenderScene& scene) {
    // Set before the early return, so a view in which everything was culled still reports it.
    stats_.shapesCulled = queue_.culled();
    const auto& instances = queue_.shapes();
    stats_.shapesDrawn = static_cast<int>(instances.size());
    if (instances.empty()) return;
    // All kinds go up in one upload, grouped by shape in the queue; the loop below picks each
    // group by its offset.
    upload(instanceBuffer_, instanceCapacity_, instances.data(),
           static_cast<GLsizeiptr>(instances.size() * sizeof(ShapeInstance)));

    glEnable(GL_DEPTH_TEST);
    // With LEQUAL, a surface at exactly the same depth as one already drawn replaces it.
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    // The view flips handedness (objects face +z, the view looks down -z), so front faces come out clockwise.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glUseProgram(shapeProgram_.id());
    glUniformMatrix4fv(shapeProgram_.uniform("uViewProjection"), 1, GL_FALSE, &viewProjection[0][0]);
    const glm::vec3 eye = camera.transform().position();
    glUniform3f(shapeProgram_.uniform("uEye"), eye.x, eye.y, eye.z);
    const glm::vec3 light = scene.lightDirection();
    glUniform3f(shapeProgram_.uniform("uLight"), light.x, light.y, light.z);
    uniformColor(shapeProgram_.uniform("uFogColor"), camera.fogColor);
    glUniform3f(shapeProgram_.uniform("uFog"), camera.fogStart, camera.fogEnd, camera.fog ? 1.0f : 0.0f);

    constexpr GLsizei stride = sizeof(ShapeInstance);
    for (int k = 0; k < kShapeCount; ++k) {
        const DrawShape shape = static_cast<DrawShape>(k);
        const size_t count = queue_.countOf(shape);
        if (count == 0) continue;
        const Mesh& mesh = meshes_[static_cast<size_t>(k)];
        glBindVertexArray(mesh.vao);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        // ES 3.0 has no draw call that takes a first instance, so the group's start goes into the
        // attribute offsets: a group beginning at instance 10 starts 10 strides into the buffer.
        const size_t base = queue_.firstOf(shape) * sizeof(ShapeInstance);
        // A mat4 attribute takes four consecutive locations, one per column. Column 2, for
        // example, goes to location 5, 32 bytes into the matrix.
        for (GLuint column = 0; column < 4; ++column)
            setInstanceAttribute(3 + column, 4, stride,
                                 base + offsetof(ShapeInstance, model) + column * sizeof(glm::vec4));
        setInstanceAttribute(7, 4, stride, base + offsetof(ShapeInstance, color));
        setInstanceAttribute(8, 1, stride, base + offsetof(ShapeInstance, stretch));
        // Planes are seen from both sides.
        if (shape == DrawShape::Plane) glDisable(GL_CULL_FACE);
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr,
                                static_cast<GLsizei>(count));
        if (shape == DrawShape::Plane) glEnable(GL_CULL_FACE);
        ++stats_.drawCalls;
        stats_.triangles += static_cast<uint64_t>(meshTriangles_[static_cast<size_t>(k)]) * count;
    }
    // Culling must not stay on: the full-screen triangle winds counter-clockwise, so with
    // clockwise as front it would be dropped as a back face, and the fade and the next frame's sky
    // would vanish.
    glDisable(GL_CULL_FACE);
}

void GlRenderer::drawBlobs(const glm::mat4& viewProjection) {
    const auto& blobs = queue_.blobs();
    if (blobs.empty()) return;
    // Replaces the shapes' instances in the shared buffer. That is fine because GL runs commands
    // in order: the shape draws already issued use the data they were issued with.
    upload(instanceBuffer_, instanceCapacity_, blobs.data(),
           static_cast<GLsizeiptr>(blobs.size() * sizeof(BlobInstance)));
    glEnable(GL_DEPTH_TEST);
    // Shadows are hidden by nearer shapes but write no depth, so overlapping ones blend instead of
    // cutting each other out.
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Negative values pull the shadow towards the viewer in depth, so one lying on the ground's
    // own plane passes the test without flickering against it.
    glPolygonOffset(-1.0f, -4.0f);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(blobProgram_.id());
    glUniformMatrix4fv(blobProgram_.uniform("uViewProjection"), 1, GL_FALSE, &viewProjection[0][0]);
    glBindVertexArray(quad_.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    constexpr GLsizei stride = sizeof(BlobInstance);
    setInstanceAttribute(3, 4, stride, offsetof(BlobInstance, centerRadius));
    setInstanceAttribute(4, 1, stride, offsetof(BlobInstance, alpha));
    glDrawElementsInstanced(GL_TRIANGLES, quad_.indexCount, GL_UNSIGNED_SHORT, nullptr,
                            static_cast<GLsizei>(blobs.size()));
    ++stats_.drawCalls;
    stats_.triangles += 2 * blobs.size();
    stats_.shadows = static_cast<int>(blobs.size());
    glDisable(GL_POLYGON_OFFSET_FILL);
    // Depth writes go back on, as the mask would otherwise carry over into later drawing.
    glDepthMask(GL_TRUE);
}

// Draws up to two batches with the same program and quad, changing only the blend function and the
// instances.
void GlRenderer::drawParticles(const glm::mat4& viewProjection, const Camera& camera) {
    if (queue_.blendedParticles().empty() && queue_.addedParticles().empty()) return;
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glUseProgram(particleProgram_.id());
    glUniformMatrix4fv(particleProgram_.uniform("uViewProjection"), 1, GL_FALSE, &viewProjection[0][0]);
    // The camera's local x and y axes turned into world space, so that each quad spans the image
    // plane whatever way the camera looks.
    const glm::quat rotation = camera.transform().rotation();
    const glm::vec3 right = rotation * glm::vec3(1, 0, 0), up = rotation * glm::vec3(0, 1, 0);
    glUniform3f(particleProgram_.uniform("uRight"), right.x, right.y, right.z);
    glUniform3f(particleProgram_.uniform("uUp"), up.x, up.y, up.z);
    glBindVertexArray(quad_.vao);
    // Blended particles go first, so the additive ones add their light on top of the dust instead
    // of being covered by it.
    for (const bool additive : {false, true}) {
        const auto& list = additive ? queue_.addedParticles() : queue_.blendedParticles();
        if (list.empty()) continue;
        // Premultiplied colours: adding light for sparks and fire, covering for dust.
        glBlendFunc(GL_ONE, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        // Done inside the loop because both lists use the same buffer; the second upload
        // overwrites the first after its draw was issued. The attribute pointers are set after it,
        // while the buffer is bound.
        upload(instanceBuffer_, instanceCapacity_, list.data(),
               static_cast<GLsizeiptr>(list.size() * sizeof(ParticleInstance)));
        constexpr GLsizei stride = sizeof(ParticleInstance);
        setInstanceAttribute(3, 4, stride, offsetof(ParticleInstance, positionSize));
        setInstanceAttribute(4, 4, stride, offsetof(ParticleInstance, color));
        glDrawElementsInstanced(GL_TRIANGLES, quad_.indexCount, GL_UNSIGNED_SHORT, nullptr,
                                static_cast<GLsizei>(list.size()));
        ++stats_.drawCalls;
        stats_.triangles += 2 * list.size();
        // Added up, since both lists count towards the same total.
        stats_.particles += static_cast<int>(list.size());
    }
    glDepthMask(GL_TRUE);
}

// Mixes one colour over everything drawn so far: an alpha of 0.25 keeps 75% of the picture. At
// zero or below the pass would change nothing and is skipped.
void GlRenderer::drawFade(const glm::vec4& color) {
    if (color.a <= 0.0f) return;
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(fillProgram_.id());
    uniformColor(fillProgram_.uniform("uColor"), color);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
    ++stats_.triangles;
}

// Creates and fills the texture on first use or when the atlas size changes, and otherwise sends
// only changed rows. Both the interface and the screen pass call it; the second call does nothing
// unless more glyphs came in between. It may return without binding the texture, so callers bind
// it themselves.
void GlRenderer::syncAtlas(FontAtlas& atlas) {
    if (!atlasTexture_ || atlasSize_ != atlas.size()) {
        if (!atlasTexture_) glGenTextures(1, &atlasTexture_);
        atlasSize_ = atlas.size();
        glBindTexture(GL_TEXTURE_2D, atlasTexture_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlasSize_, atlasSize_, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
        // The default minification filter expects mipmaps, and with only level 0 present the
        // texture would be incomplete and sample as black.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Rows are tightly packed single bytes. GL's default alignment of 4 would expect padding
        // at the end of each row when the width isn't a multiple of 4.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, atlasSize_, atlasSize_, GL_RED, GL_UNSIGNED_BYTE,
                        atlas.pixels().data());
        atlas.markClean();
    } else if (atlas.dirty()) {
        // Only the rows that gained glyphs go up again.
        glBindTexture(GL_TEXTURE_2D, atlasTexture_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // Sends full-width rows. With dirty rows [100, 140) in a 1024 wide atlas, 40 rows go up,
        // read from byte 100 * 1024 = 102400.
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, atlas.dirtyBegin(), atlasSize_,
                        atlas.dirtyEnd() - atlas.dirtyBegin(), GL_RED, GL_UNSIGNED_BYTE,
                        atlas.pixels().data() +
                            static_cast<size_t>(atlas.dirtyBegin()) * static_cast<size_t>(atlasSize_));
        atlas.markClean();
    }
}

void GlRenderer::drawInterface(World& world, RenderScene& scene, glm::ivec2 size) {
    UiDrawer& drawer = world.system<UiDrawer>();
    // Has to run before syncAtlas: building the list can rasterise glyphs, and the texture must
    // hold them before the draw samples it.
    const UiDrawList& list = drawer.build(size);
    if (list.vertices.empty()) return;
    syncAtlas(scene.fonts());  // texts of this frame may have added glyphs
    const int calls = interface_.draw(list, drawer.textures(), atlasTexture_, size);
    stats_.drawCalls += calls;
    stats_.interfaceDrawCalls = calls;
    // The list is plain triangles without indices, so three vertices make one.
    stats_.interfaceTriangles = static_cast<int>(list.vertices.size() / 3);
    stats_.triangles += list.vertices.size() / 3;
}

void GlRenderer::drawScreen(RenderScene& scene, glm::ivec2 size) {
    const ScreenDrawList& list = scene.screen();
    if (list.vertices().empty()) return;
    syncAtlas(scene.fonts());
    // Growing the buffer replaces its storage but not its name, so a vertex array that refers to
    // it stays valid.
    upload(screenBuffer_, screenCapacity_, list.vertices().data(),
           static_cast<GLsizeiptr>(list.vertices().size() * sizeof(ScreenVertex)));
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(screenProgram_.id());
    glUniform2f(screenProgram_.uniform("uScreen"), static_cast<float>(size.x), static_cast<float>(size.y));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    glUniform1i(screenProgram_.uniform("uAtlas"), 0);
    glBindVertexArray(screenVao_);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(list.vertices().size()));
    ++stats_.drawCalls;
    stats_.triangles += list.vertices().size() / 3;
    stats_.screenQuads = static_cast<int>(list.quadCount());
}

// Returns false before the first drawn frame, when size_ is still zero. It reads the framebuffer
// that is bound for reading at the time of the call.
bool GlRenderer::readPixels(std::vector<uint8_t>& rgba, glm::ivec2& size) const {
    if (!ready() || size_.x <= 0 || size_.y <= 0) return false;
    size = size_;
    const size_t row = static_cast<size_t>(size_.x) * 4;
    std::vector<uint8_t> raw(row * static_cast<size_t>(size_.y));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    if (glGetError() != GL_NO_ERROR) return false;
    // GL counts rows from the bottom; images from the top.
    rgba.resize(raw.size());
    // Flips the image vertically: with a height of 3, output row 0 comes from raw row 2 and row 2
    // from raw row 0.
    for (int y = 0; y < size_.y; ++y)
        std::copy_n(raw.data() + static_cast<size_t>(size_.y - 1 - y) * row, row,
                    rgba.data() + static_cast<size_t>(y) * row);
    // Blending also changes the framebuffer's alpha: a fade of 0.5 over an opaque pixel leaves 0.5
    // * 0.5 + 0.5 = 0.75. Forcing 255 keeps the saved image opaque.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return true;
}

// On failure `error` holds either the read-back message from here or what the PNG writer reports.
bool GlRenderer::saveScreenshot(const std::string& path, std::string& error) const {
    std::vector<uint8_t> rgba;
    glm::ivec2 size;
    if (!readPixels(rgba, size)) {
        error = "cannot read the frame back for \"" + path + "\"";
        return false;
    }
    return writePng(path, size.x, size.y, rgba, error);
}

// The flag makes this run once; a later call, including the destructor's, returns at once. It
// needs the context current.
void GlRenderer::release() {
    if (released_) return;
    released_ = true;
    for (GlProgram* p :
         {&shapeProgram_, &skyProgram_, &blobProgram_, &particleProgram_, &fillProgram_, &screenProgram_})
        p->release();
    auto deleteMesh = [](Mesh& m) {
        if (m.vao) glDeleteVertexArrays(1, &m.vao);
        if (m.vertexBuffer) glDeleteBuffers(1, &m.vertexBuffer);
        if (m.indexBuffer) glDeleteBuffers(1, &m.indexBuffer);
        m = {};
    };
    for (Mesh& m : meshes_) deleteMesh(m);
    deleteMesh(quad_);
    // Names are still 0 where setup stopped early, or for the atlas texture when no text or screen
    // quad was ever drawn.
    const GLuint buffers[] = {instanceBuffer_, screenBuffer_};
    for (GLuint b : buffers)
        if (b) glDeleteBuffers(1, &b);
    const GLuint arrays[] = {emptyVao_, screenVao_};
    for (GLuint a : arrays)
        if (a) glDeleteVertexArrays(1, &a);
    if (atlasTexture_) glDeleteTextures(1, &atlasTexture_);
    interface_.release();
    instanceBuffer_ = screenBuffer_ = emptyVao_ = screenVao_ = atlasTexture_ = 0;
}

// Setting released_ is what keeps the destructor from issuing deletes against a context that is
// gone.
void GlRenderer::abandon() {
    for (GlProgram* p :
         {&shapeProgram_, &skyProgram_, &blobProgram_, &particleProgram_, &fillProgram_, &screenProgram_})
        p->abandon();
    interface_.abandon();
    released_ = true;
}

}  // namespace sb
