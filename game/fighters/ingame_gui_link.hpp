// How the fighters and the level flow reach the level's interface canvas (the object tagged
// "ingamegui"). The canvas component lives in the HUD library, above them, so they know it only
// through this interface: the interface objects they read on their first frame (buttons, cameras,
// the enemy health bar, the joystick) and the few things they ask of it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"

namespace sb {
class World;
}

namespace sb::fighters {

class IIngameGui {
  public:
    virtual ~IIngameGui() = default;

    virtual SceneObject* enemyHealthBar() const = 0;
    virtual SceneObject* hitButton() const = 0;
    virtual SceneObject* defendButton() const = 0;
    virtual SceneObject* mainCamera() const = 0;
    virtual SceneObject* secondCamera() const = 0;
    virtual const std::vector<Ref<SceneObject>>& secondCamsLeft() const = 0;
    virtual const std::vector<Ref<SceneObject>>& secondCamsRight() const = 0;
    virtual SceneObject* joystickOuter() const = 0;
    // The in-level item shop, opened when a spent item is asked for; a canvas without one has none.
    virtual SceneObject* storePanel() const { return nullptr; }

    // The action buttons hidden during grabs and special moves.
    virtual void Remove_Ui_Buttons() = 0;
    virtual void Make_Ui_Buttons_True() = 0;
    // Advertising requests made at the level start.
    virtual void Hide_Banner() = 0;
    virtual void show_ad_without_date_checker(const std::string& ad_is) = 0;

  protected:
    IIngameGui() = default;
    IIngameGui(const IIngameGui&) = default;
    IIngameGui& operator=(const IIngameGui&) = default;
};

// The canvas of the running level: the interface on the object tagged "ingamegui", or null.
IIngameGui* findIngameGui(World& world);

}  // namespace sb::fighters
