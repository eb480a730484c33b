// guns: the owned or locked look of one weapon's display on its selection screen.
#pragma once

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"

namespace sb::selection {

class guns : public Component {
    REFLECT_TYPE(guns, Component)
  public:
    int this_weapon_no = 1;
    Ref<SceneObject> locked_obj;
    Ref<SceneObject> unlocked_obj;
    int max_upgrade_limit = 5;
    std::string weapon_string;

    static void describe(TypeBuilder<guns>& t);
    void onCreate() override;
    void onActivate() override { activate_lock_unlock(); }

    void activate_lock_unlock();
};

}  // namespace sb::selection
