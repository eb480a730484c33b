// The guard of the extra power button: besides the safe place of every guarded button, it wants exactly one
// living, visible enemy in the scene.
#pragma once

#include "game/level/allow_power_punch.hpp"

namespace sb::level {

class ExtraPowerButtonHandler : public Allow_Power_Punch {
    REFLECT_TYPE(ExtraPowerButtonHandler, Allow_Power_Punch)
  public:
    Ref<SceneObject> mesh;  // kept for scene data

    static void describe(TypeBuilder<ExtraPowerButtonHandler>& t);
    bool IS_One_Enemy_In_Scene() const;

  protected:
    bool usable() const override { return IS_One_Enemy_In_Scene(); }
};

}  // namespace sb::level
