// A weapon lying in the level, waiting to be picked up. Whoever picks it up sends it "OnPickup" with
// its own root object; an enemy gets the weapon in its hand, anyone else gets nothing, and the pickup
// is gone either way. Its trigger volume tells the player when he stands at it (ItemInRange /
// ItemOutOfRange); the enemies find it through their own item sensor.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene_data.hpp"

#include "game/fighters/weapon.hpp"

namespace sb::fighters {

class WeaponPickup : public Component {
    REFLECT_TYPE(WeaponPickup, Component)
  public:
    Weapon weapon;                            // handed to the enemy that picks it up
    std::string ANim_Trigger = "PickUpRock";  // the picker's animation trigger
    std::string SFX;                          // sound effect on pick-up, if set
    Asset<TemplateDef> pickupEffect;          // created where the pickup was
    float pickUpRange = 1.0f;
    std::vector<Ref<SceneObject>> Players;  // the objects tagged "Enemy" at its first frame
    Ref<SceneObject> mesh;                  // its renderer's object, found in the children

    static void describe(TypeBuilder<WeaponPickup>& t);
    void onFirstFrame() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    // Receiver of "OnPickup"; `picker` is the root object of whoever picks it up.
    void OnPickup(SceneObject* picker);

    bool pickedUp() const { return pickedUp_; }

  private:
    bool pickedUp_ = false;  // a second "OnPickup" in the same frame finds nothing left
};

}  // namespace sb::fighters
