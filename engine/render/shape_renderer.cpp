/*
 * Ties a primitive shape to its object: colour, world matrix, bounds and its place in the
 * RenderScene. The paint name is resolved once on creation, and the shape is listed for drawing
 * only between activation and deactivation. Bounds are derived from the same matrix the shape is
 * drawn with, and visibility checks use those bounds.
 */
#include "engine/render/shape_renderer.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/render_scene.hpp"
#include "engine/render/shape_palette.hpp"

namespace sb {

void ShapeRenderer::describe(TypeBuilder<ShapeRenderer>& t) {
    t.field("shape", &ShapeRenderer::shape)
        .field("color", &ShapeRenderer::color)
        .field("size", &ShapeRenderer::size)
        .field("offset", &ShapeRenderer::offset)
        .field("castShadow", &ShapeRenderer::castShadow)
        .field("shadowGround", &ShapeRenderer::shadowGround)
        .field("shadowSize", &ShapeRenderer::shadowSize)
        .field("paint", &ShapeRenderer::paint);
}

void ShapeRenderer::onCreate() {
    if (paint.empty()) return;
    // The search starts at the object itself and goes up. A palette without the name does not end
    // it, so an inner palette may override just some of the names. The colour is copied, so later
    // palette changes do not reach this shape.
    for (const SceneObject* o = &object(); o; o = o->parent()) {
        const auto* palette = o->getComponent<ShapePalette>();
        if (const glm::vec4* c = palette ? palette->find(paint) : nullptr) {
            color = *c;
            return;
        }
    }
    Log::error("RENDER", "ShapeRenderer of \"" + object().path() + "\": paint \"" + paint +
                             "\" is in no ShapePalette on the object or above it; it keeps its colour");
}

void ShapeRenderer::onActivate() {
    world().system<RenderScene>().add(*this);
}

void ShapeRenderer::onDeactivate() {
    // findSystem may give null, so a shape can also deactivate in a World that has no RenderScene.
    if (auto* scene = world().findSystem<RenderScene>()) scene->remove(*this);
}

glm::vec4 ShapeRenderer::drawColor() const {
    // With color red 0.8 and a white overlay of alpha 0.25, red becomes 0.8 × 0.75 + 1 × 0.25 =
    // 0.85. Alpha stays that of color.
    const float amount = glm::clamp(overlay.a, 0.0f, 1.0f);
    return {glm::mix(glm::vec3(color), glm::vec3(overlay), amount), color.a};
}

glm::mat4 ShapeRenderer::shapeMatrix() const {
    glm::mat4 m = transform().localToWorld();
    // Vertices are scaled by size first, then offset, then placed by the object. So size does not
    // stretch the offset, but the object's scale does: scale 2 turns an offset of 1 into 2 world
    // units.
    m = glm::translate(m, offset);
    return glm::scale(m, size);
}

Bounds ShapeRenderer::bounds() const {
    // Half sizes of the unit shapes; the plane gets a sliver of thickness so it is never degenerate.
    static constexpr glm::vec3 kHalf[kShapeCount] = {
        {0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}, {0.5f, 1.0f, 0.5f}, {0.5f, 1.0f, 0.5f}, {0.5f, 0.001f, 0.5f}};
    // The rows of kHalf are indexed by the enum's value and must follow DrawShape's order.
    return Bounds{glm::vec3(0.0f), kHalf[static_cast<int>(shape)]}.transformed(shapeMatrix());
}

bool ShapeRenderer::isVisibleTo(const Camera& camera) const {
    // The sb:: is needed, as the member of the same name hides the free function.
    return sb::isVisibleTo(camera, bounds());
}

bool ShapeRenderer::isVisible() const {
    const Camera* camera = Camera::main(world());
    return camera && isVisibleTo(*camera);
}

}  // namespace sb
