// The glide of CameraFollowCut, for the cameras of the opening scripted scene.
#pragma once

#include "game/level/camera_follow_cut.hpp"

namespace sb::level {

// The same glide, for the cameras of the opening scripted scene.
class CameraFollowCutscene : public CameraFollowCut {
    REFLECT_TYPE(CameraFollowCutscene, CameraFollowCut)
  public:
    static void describe(TypeBuilder<CameraFollowCutscene>& t);
};

}  // namespace sb::level
