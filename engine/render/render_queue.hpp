// One frame's drawing, worked out on the CPU: the shapes the camera sees as instances grouped by
// shape kind (one draw call each), the blob shadows and the particles. No GPU needed, so headless
// tests and benchmarks measure exactly what the renderer would submit.
#pragma once

#include <array>
#include <cstddef>
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/shape_renderer.hpp"

namespace sb {

class Camera;
class RenderScene;

struct ShapeInstance {
    glm::mat4 model;
    glm::vec4 color;
    float stretch;  // capsules: half the straight length, in the instance's local units
};

struct BlobInstance {
    glm::vec4 centerRadius;  // on the ground, world space
    float alpha;
};

struct ParticleInstance {
    glm::vec4 positionSize;  // world position and quad size
    glm::vec4 color;
};

class RenderQueue {
  public:
    // Fills the queue from the scene as the camera sees it; allocates only when it grows.
    void build(const RenderScene& scene, const Camera& camera);

    // Instances of every kind back to back, in DrawShape order.
    const std::vector<ShapeInstance>& shapes() const { return packed_; }
    size_t firstOf(DrawShape s) const { return first_[static_cast<size_t>(s)]; }
    size_t countOf(DrawShape s) const { return byShape_[static_cast<size_t>(s)].size(); }
    const std::vector<BlobInstance>& blobs() const { return blobs_; }
    const std::vector<ParticleInstance>& blendedParticles() const { return blended_; }
    const std::vector<ParticleInstance>& addedParticles() const { return added_; }
    int culled() const { return culled_; }

  private:
    std::array<std::vector<ShapeInstance>, kShapeCount> byShape_;
    std::array<size_t, kShapeCount> first_{};
    std::vector<ShapeInstance> packed_;
    std::vector<BlobInstance> blobs_;
    std::vector<ParticleInstance> blended_, added_;
    int culled_ = 0;
};

}  // namespace sb
