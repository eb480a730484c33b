/*
 * Places a blob shadow by casting one ray straight down from the followed bone each frame. The hit
 * decides whether the shadow is drawn, where it lies, how large it is and how it tilts. Without a
 * bone the shadow is left as it was.
 */
#include "game/fighters/simple_blob_shadow.hpp"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/shape_renderer.hpp"

namespace sb::fighters {

void SimpleBlobShadow::describe(TypeBuilder<SimpleBlobShadow>& t) {
    t.field("FollowBone", &SimpleBlobShadow::FollowBone)
        .field("BlobShadowSize", &SimpleBlobShadow::BlobShadowSize)
        .field("DistanceScale", &SimpleBlobShadow::DistanceScale)
        .field("Yoffset", &SimpleBlobShadow::Yoffset)
        .field("GroundLayerMask", &SimpleBlobShadow::GroundLayerMask)
        .field("followTerrainRotation", &SimpleBlobShadow::followTerrainRotation)
        .field("rayDist", &SimpleBlobShadow::rayDist);
}

void SimpleBlobShadow::onFrame() {
    SceneObject* bone = FollowBone.get();
    if (!bone) return;
    auto* renderer = getComponent<ShapeRenderer>();
    const glm::vec3 from = bone->transform().position();
    RayHit hit;
    // Triggers are skipped, so the shadow does not settle on a volume that fighters pass through.
    const bool grounded = PhysicsWorld::of(world()).raycast(from, glm::vec3(0.0f, -1.0f, 0.0f), rayDist, hit,
                                                            GroundLayerMask.value, QueryTriggers::Skip);
    // With no ground within rayDist the shadow is hidden and keeps its last place and size.
    if (renderer) renderer->setEnabled(grounded);
    if (!grounded) return;
    transform().setPosition(hit.point + glm::vec3(0.0f, Yoffset, 0.0f));
    // A zero scale would make the size infinite; such a shadow keeps its base size.
    const float growth = DistanceScale != 0.0f ? (from.y - hit.point.y) / DistanceScale : 0.0f;
    // With size 1 and DistanceScale 2, a bone 3 above the ground gives 1 + 3 / 2 = 2.5.
    transform().setLocalScale(glm::vec3(BlobShadowSize + growth));
    // This is the turn from straight up to the ground's normal; level ground gives none.
    if (followTerrainRotation) transform().setRotation(glm::quat(glm::vec3(0.0f, 1.0f, 0.0f), hit.normal));
}

}  // namespace sb::fighters
