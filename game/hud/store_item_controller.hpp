// store_item_controller: the level's item counts (instant power kills, medic kits, butt kicks). It
// keeps in-memory copies of the stored counts, spends them for the item buttons and the player's
// instant power kill, and pushes every change to the HUD's count texts. It sits on the object tagged
// "store_item_controller".
#pragma once

#include <string_view>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"

namespace sb::fighters {
class HealthSystem;
}

namespace sb::hud {

class IngameGui;

class store_item_controller : public Component {
    REFLECT_TYPE(store_item_controller, Component)
  public:
    Ref<SceneObject> player;  // the object tagged "Player"; see fighter()
    Ref<IngameGui> gui_script;
    int power_count = 0;       // "Intant_Power_Kill"
    int medic_pack_count = 0;  // "Player_Medic"
    int butt_Kicks = 0;        // "Butt_Kicks"

    static void describe(TypeBuilder<store_item_controller>& t);
    void onCreate() override;
    void onFirstFrame() override;

    // Reads the three counts from the store; pushes them when the HUD is known. The in-level store
    // calls it after each purchase.
    void calculate_variable_values();
    void set_gui_values();
    // One instant power kill fewer when there is one; the counts are pushed in any case.
    void consume_power_strike();
    // One medic kit fewer, only for a living fighter and while a kit is left; true when one was spent.
    bool use_medic_kit();
    // The same for the butt kicks.
    bool use_Butt_Kick();

    // The fighter the items are used by, or null while there is none. It is looked up again on every
    // use until it exists: level 1's opening creates the fighter long after this component's first frame.
    SceneObject* fighter();
    // The living fighter's health; null while there is no fighter or once it has died.
    fighters::HealthSystem* livingFighter();

  private:
    // Spends one of `count` into `key` for a living fighter; true when it did.
    bool spend(int& count, std::string_view key);
};

}  // namespace sb::hud
