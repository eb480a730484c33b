// GiveLevelNo: on the level selection, the selected fighter's picture and the level buttons'
// labels: "LEVEL " and a running number over the open buttons, and again over the locked ones; a
// label that reads "LOCKED" keeps its text.
#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"

namespace sb::selection {

class GiveLevelNo : public Component {
    REFLECT_TYPE(GiveLevelNo, Component)
  public:
    std::vector<Ref<SceneObject>> Characters;  // the fighter pictures, by fighter number
    Ref<SceneObject> LockUnLock;               // carries the level_selection_locking
    int count = 1;

    static void describe(TypeBuilder<GiveLevelNo>& t);
    void onActivate() override;
    void onDeactivate() override { count = 1; }

  private:
    void label(std::vector<Ref<SceneObject>>& buttons);
};

}  // namespace sb::selection
