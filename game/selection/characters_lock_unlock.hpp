// characters_lock_unlock: the owned or locked look of one fighter's display on its selection screen.
#pragma once

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"

namespace sb::selection {

class characters_lock_unlock : public Component {
    REFLECT_TYPE(characters_lock_unlock, Component)
  public:
    int this_character_no = 1;
    Ref<SceneObject> locked_obj;
    Ref<SceneObject> unlocked_obj;
    int max_upgrade_limit = 5;
    std::string character_string;

    static void describe(TypeBuilder<characters_lock_unlock>& t);
    void onCreate() override;
    void onActivate() override { activate_lock_unlock(); }

    void activate_lock_unlock();
};

}  // namespace sb::selection
