// store_item_controller: the level's item counts (instant power kills, medic kits, butt kicks). It
// keeps in-memory copies of the stored counts, spends them for the item buttons and the player's
// instant power kill, and pushes every change to the HUD's count texts. It sits on the object tagged
// "store_item_controller".
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"

namespace sb::hud {

class IngameGui;

class store_item_controller : public Component {
    REFLECT_TYPE(store_item_controller, Component)
  public:
    Ref<SceneObject> player;  // the object tagged "Player", found at the first frame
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
    // One medic kit fewer, only when the player exists and a kit is left.
    void use_medic_kit();
    void use_Butt_Kick();
};

}  // namespace sb::hud
