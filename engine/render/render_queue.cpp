/*
 * Turns a scene's live shapes and particles into instance lists for one camera. A shape's world
 * bounds decide whether it is queued, while its blob shadow has a test of its own. Shapes that
 * pass are gathered by kind, then packed into one array with a start index per kind. build refills
 * the same member lists, so what the accessors return holds only until the next build.
 */
#include "engine/render/render_queue.hpp"

#include <algorithm>

#include "engine/render/camera.hpp"
#include "engine/render/particle_emitter.hpp"
#include "engine/render/render_scene.hpp"

namespace sb {

namespace {

// Capsules keep round ends at any height: the mesh is scaled by the capsule's width and its caps are
// moved apart by the rest of the height.
float roundCapsule(glm::mat4& model) {
    const float sx = glm::length(glm::vec3(model[0])), sy = glm::length(glm::vec3(model[1]));
    const float sz = glm::length(glm::vec3(model[2]));
    const float width = std::max(sx, sz);
    if (width <= 0.0f || sy <= 0.0f) return 0.0f;
    model[0] *= width / std::max(sx, 1e-8f);
    model[1] *= width / sy;
    model[2] *= width / std::max(sz, 1e-8f);
    // sy is half the capsule's world height; less the cap radius, 0.5 × width, it is half the
    // straight part. With sx = sz = 0.5 and sy = 1 this gives (1 - 0.25) / 0.5 = 1.5.
    return std::max(0.0f, sy - 0.5f * width) / width;
}

}  // namespace

void RenderQueue::build(const RenderScene& scene, const Camera& camera) {
    const Frustum frustum = camera.frustum();
    for (auto& list : byShape_) list.clear();
    blobs_.clear();
    culled_ = 0;
    for (const ShapeRenderer* s : scene.shapes()) {
        const Bounds bounds = s->bounds();
        // Comes before the shape's own culling, because a shape out of view can still drop a
        // visible shadow.
        if (s->castShadow) {
            // The blob shrinks and fades as the shape rises above its ground.
            const float height = std::max(0.0f, bounds.min().y - s->shadowGround);
            // At height 1.25 fade is 0.5: the radius shrinks to 0.8 of itself and alpha is 0.225.
            // From 2.5 up there is no blob.
            const float fade = std::clamp(1.0f - height / 2.5f, 0.0f, 1.0f);
            const float radius = s->shadowSize > 0.0f ? s->shadowSize * 0.5f
                                                      : std::max(bounds.extents.x, bounds.extents.z) * 1.1f;
            const Bounds blob{{bounds.center.x, s->shadowGround, bounds.center.z}, {radius, 0.01f, radius}};
            if (fade > 0.0f && frustum.intersects(blob))
                blobs_.push_back(
                    {glm::vec4(blob.center + glm::vec3(0, 0.01f, 0), radius * (0.6f + 0.4f * fade)),
                     0.45f * fade});
        }
        if (!frustum.intersects(bounds)) {
            ++culled_;
            continue;
        }
        glm::mat4 model = s->shapeMatrix();
        // roundCapsule rescales model in place, so it must run before the instance copies the
        // matrix.
        const float stretch = s->shape == DrawShape::Capsule ? roundCapsule(model) : 0.0f;
        byShape_[static_cast<size_t>(s->shape)].push_back({model, s->drawColor(), stretch});
    }
    packed_.clear();
    for (size_t k = 0; k < byShape_.size(); ++k) {
        // With 3 boxes, no spheres and 2 capsules, first_ becomes 0, 3, 3, 5, 5.
        first_[k] = packed_.size();
        packed_.insert(packed_.end(), byShape_[k].begin(), byShape_[k].end());
    }

    blended_.clear();
    added_.clear();
    for (const ParticleEmitter* e : scene.emitters()) {
        auto& list = e->additive ? added_ : blended_;
        for (const Particle& p : e->particles())
            list.push_back({glm::vec4(e->worldPosition(p), e->sizeOf(p)), e->colorOf(p)});
    }
}

}  // namespace sb
