// A round shadow under a fighter: each frame it finds the ground below the followed bone, lies on it
// (tilted with the slope if asked) and grows the higher the bone is above it.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

#include "game/fighters/layer_mask.hpp"

namespace sb::fighters {

class SimpleBlobShadow : public Component {
    REFLECT_TYPE(SimpleBlobShadow, Component)
  public:
    Ref<SceneObject> FollowBone;
    float BlobShadowSize = 1.0f;
    float DistanceScale = 2.0f;  // height above the ground per unit of extra size
    float Yoffset = 0.0f;        // above the ground, so the shadow does not flicker into it
    LayerMask GroundLayerMask;
    bool followTerrainRotation = true;
    float rayDist = 10.0f;

    static void describe(TypeBuilder<SimpleBlobShadow>& t);
    void onFrame() override;
};

}  // namespace sb::fighters
