/*
 * Starts the clip and a timer of the clip's length together at each activation.
 */
#include "game/decor/on_enable_anim.hpp"

#include "engine/anim/clip_player.hpp"
#include "engine/core/scene_object.hpp"

namespace sb::decor {

void on_enable_anim::describe(TypeBuilder<on_enable_anim>& t) {
    t.field("anim_name", &on_enable_anim::anim_name);
}

void on_enable_anim::onCreate() {
    // Looked up at creation because onActivate needs it before the first frame. Without a player
    // no timer starts either, and the object stays on.
    anim = object().getComponent<ClipPlayer>();
}

void on_enable_anim::onActivate() {
    if (!anim) return;
    anim->crossFade(anim_name);
    startRoutine("disableAfter", disableAfter(anim->clipLength(anim_name)));
}

Routine on_enable_anim::disableAfter(float seconds) {
    co_await sb::seconds(seconds);
    object().setActive(false);
}

}  // namespace sb::decor
