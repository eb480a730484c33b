// characer_selection_env: the fighters' showroom in the main menu, on the object tagged "characters":
// one model per fighter, of which at most one shows at a time.
#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"

namespace sb::selection {

class characer_selection_env : public Component {
    REFLECT_TYPE(characer_selection_env, Component)
  public:
    std::vector<Ref<SceneObject>> characters;  // by fighter number
    Ref<SceneObject> stage;                    // shows while a fighter does

    static void describe(TypeBuilder<characer_selection_env>& t);

    // Every model off, then fighter `id`'s on (when there is one).
    void make_charater_on(int id);
    void make_allcharater_off();
    // The model that shows, or null.
    SceneObject* shownModel() const;
};

}  // namespace sb::selection
