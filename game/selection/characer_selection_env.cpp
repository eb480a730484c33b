/*
 * Switches the showroom models so that one fighter at most is visible, together with the stage.
 * Showing a fighter always passes through the all-off state, and shownModel reads the result back
 * from the models' own active flags.
 */
#include "game/selection/characer_selection_env.hpp"

namespace sb::selection {

void characer_selection_env::describe(TypeBuilder<characer_selection_env>& t) {
    t.field("characters", &characer_selection_env::characters)
        .field("stage", &characer_selection_env::stage)
        .op("make_charater_on", &characer_selection_env::make_charater_on)
        .op("make_allcharater_off", &characer_selection_env::make_allcharater_off);
}

void characer_selection_env::make_charater_on(int id) {
    // Clearing comes before the checks, so a number without a model, such as 4 in a list of four,
    // leaves the showroom empty and the stage off.
    make_allcharater_off();
    if (characters.empty()) return;
    if (id >= 0 && static_cast<size_t>(id) < characters.size() && characters[static_cast<size_t>(id)]) {
        characters[static_cast<size_t>(id)]->setActive(true);
        if (stage) stage->setActive(true);
    }
}

void characer_selection_env::make_allcharater_off() {
    for (Ref<SceneObject>& model : characters)
        if (model) model->setActive(false);
    if (stage) stage->setActive(false);
}

SceneObject* characer_selection_env::shownModel() const {
    for (const Ref<SceneObject>& model : characters)
        if (model && model->activeSelf()) return model.get();
    return nullptr;
}

}  // namespace sb::selection
