/*
 * Shows a label for a limited time after a share has copied its text: tell finds the notice,
 * shared turns the label on and schedules hide.
 */
#include "game/shell/share_notice.hpp"

#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"

namespace sb::shell {

void ShareNotice::describe(TypeBuilder<ShareNotice>& t) {
    t.field("label", &ShareNotice::label)
        .field("seconds", &ShareNotice::seconds)
        .op("hide", &ShareNotice::hide);
}

void ShareNotice::onCreate() {
    hide();
}

void ShareNotice::shared(ShareOutcome outcome) {
    // Other outcomes leave a label that is already showing, and its timer, alone.
    if (outcome != ShareOutcome::Copied || !label) return;
    label->setActive(true);
    // A second share while the label shows keeps it up for the full time again.
    cancelScheduled("hide");
    // With 2.5 seconds and a second share at 2.0, the label goes off at 4.5.
    schedule("hide", seconds);
}

void ShareNotice::hide() {
    if (label) label->setActive(false);
}

void ShareNotice::tell(World& world, ShareOutcome outcome) {
    if (ShareNotice* notice = world.findObjectOfType<ShareNotice>()) {
        notice->shared(outcome);
    } else if (outcome == ShareOutcome::Copied) {
        Log::info("SHELL", "the share text is on the clipboard (no notice in this scene to say so)");
    }
}

}  // namespace sb::shell
