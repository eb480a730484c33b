/*
 * Registers no fields of its own beside the glide it inherits.
 */
#include "game/level/camera_follow_cutscene.hpp"

namespace sb::level {

void CameraFollowCutscene::describe(TypeBuilder<CameraFollowCutscene>&) {}

}  // namespace sb::level
