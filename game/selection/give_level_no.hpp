// GiveLevelNo: on the level selection, the selected fighter's picture and the level buttons'
// labels: "LEVEL {number}" in the stored language with a running number over the open buttons, and
// again over the locked ones; a label that translates itself (the "LOCKED" tag) keeps its text.
#pragma once

#include <string_view>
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
    // The label's wording, also the key of its translation in the language files.
    static constexpr std::string_view kLevelFormat = "LEVEL {number}";

    static void describe(TypeBuilder<GiveLevelNo>& t);
    void onActivate() override;
    void onDeactivate() override { count = 1; }

  private:
    void label(std::vector<Ref<SceneObject>>& buttons);
};

}  // namespace sb::selection
