/*
 * Turns on one panel of a group per activation. The shared counter holds the index to show next,
 * and the first frame of a newly made group sets that turn back for every other group too.
 */
#include "game/promotion/more_games.hpp"

#include "engine/core/scene_object.hpp"

namespace sb::promotion {

void more_games::describe(TypeBuilder<more_games>& t) {
    t.field("games_panels", &more_games::games_panels);
}

void more_games::show(size_t panel) {
    for (Ref<SceneObject>& p : games_panels)
        if (p) p->setActive(false);
    if (panel < games_panels.size() && games_panels[panel]) games_panels[panel]->setActive(true);
}

void more_games::onActivate() {
    // The first activation is the group's creation, which its first frame answers.
    if (!firstFrameDone_) return;
    // Groups may differ in size, so the shared turn can lie past this one's end: with 3 panels, a
    // counter of 3 or more becomes 0.
    if (*counter >= static_cast<int>(games_panels.size())) *counter = 0;
    show(static_cast<size_t>(*counter));
    ++*counter;
}

void more_games::onFirstFrame() {
    firstFrameDone_ = true;
    *counter = 0;
    show(0);
    *counter = 1;
}

}  // namespace sb::promotion
