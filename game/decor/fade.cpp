/*
 * Looks the clip player up on the first frame; without one on the object, fade_in does nothing.
 */
#include "game/decor/fade.hpp"

#include "engine/anim/clip_player.hpp"
#include "engine/core/scene_object.hpp"

namespace sb::decor {

void fade::describe(TypeBuilder<fade>& t) {
    t.field("anim_name", &fade::anim_name).op("fade_in", &fade::fade_in);
}

void fade::onFirstFrame() {
    anim = object().getComponent<ClipPlayer>();
}

void fade::fade_in() {
    if (anim) anim->crossFade(anim_name);
}

}  // namespace sb::decor
