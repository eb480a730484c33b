// The interface canvas the interface tests load: the canvas tagged "ingamegui" with its panels,
// texts, cooldown overlays and joystick, the item controller, a player with health, and listeners
// standing in for the loading panel, the power-kill effect, the cooldown counter and the camera.
#pragma once

namespace sb::test {

// Gives the interface tests one ready scene, written as a bare comma-separated run of objects
// because HudTest::load adds the enclosing "objects" array itself. Fields such as "pause_panel"
// point at objects by "id", while the tests look objects up by "name" path, as in
// "Canvas/MedicText", so changing either one means changing its users too. Panels that start with
// "active": false can't be found by path and are checked through the canvas's fields. Each
// HudListener writes its object's name before the message, which keeps the several listeners apart
// in the one shared list. Hero starts at 50 of 100 health.
inline const char* kHudCanvas = R"(
    {"name": "Canvas", "tag": "ingamegui", "components": [
      {"type": "IngameGui",
       "MAinCamera": "camera", "vocals_sound": "vocals", "Joy_Stick": "joystick",
       "Joy_stick": "joystick", "Joy_stick_handle": "knob",
       "ingame_panel": "ingame", "level_fail_panel": "fail", "level_success_panel": "success",
       "store_panel": "store", "loading_panel": "loading", "pause_panel": "pause",
       "rate_us_panel": "rate", "rate_us_check_panel": "rate_check", "share_us_panel": "share",
       "doubled_panel": "doubled", "share_added_coins": "share_added", "help_panel": "help",
       "controls": "controls", "intant_power_go": "power_effect", "rank_reward_show_panel": "rank_reward",
       "reload_btn": "reload", "BossHealthBar": "boss", "boss_image_bar_to_fill": "boss_fill",
       "power_count": "power_text", "medi_kit_count": "medic_text", "Butt_Kick_Text": "butt_text",
       "game_end_total_coins": "coins_text", "game_end_total_time": "time_text",
       "game_end_enemies_killed": "kills_text", "double_coins_text": "doubled_text",
       "time_remain_text": "clock", "bullets": "bullets", "rank_number": "rank_text",
       "Hurricane_Refresh_Content": "hurricane", "Sword_Refresh_Content": "sword",
       "UI_Buttons_Game": ["punch", "kick"]},
      {"type": "GameManager"}],
     "children": [
      {"id": "ingame", "name": "Ingame"},
      {"id": "fail", "name": "Fail", "active": false},
      {"id": "success", "name": "Success", "active": false, "components": [{"type": "HudListener"}]},
      {"id": "store", "name": "Store", "active": false},
      {"id": "pause", "name": "Pause", "active": false},
      {"id": "rate", "name": "Rate", "active": false},
      {"id": "rate_check", "name": "RateCheck", "active": false},
      {"id": "share", "name": "Share", "active": false},
      {"id": "doubled", "name": "Doubled", "active": false},
      {"id": "share_added", "name": "ShareAdded", "active": false},
      {"id": "help", "name": "Help", "active": false},
      {"id": "controls", "name": "Controls"},
      {"id": "rank_reward", "name": "RankReward", "active": false},
      {"id": "reload", "name": "Reload", "active": false},
      {"id": "boss", "name": "Boss", "active": false},
      {"id": "boss_fill", "name": "BossFill", "components": [{"type": "Image"}]},
      {"id": "vocals", "name": "Vocals"},
      {"id": "loading", "name": "Loading", "active": false, "components": [{"type": "HudListener"}]},
      {"id": "power_effect", "name": "PowerEffect", "components": [{"type": "HudListener"}]},
      {"id": "punch", "name": "Punch"},
      {"id": "kick", "name": "Kick"},
      {"id": "joystick", "name": "Joystick", "components": [
        {"type": "Image"}, {"type": "Joy_Stick_Handler", "Can_Use_Joystick": true}]},
      {"id": "knob", "name": "Knob", "components": [{"type": "Image"}]},
      {"id": "hurricane", "name": "Hurricane", "components": [
        {"type": "Image", "imageType": "Filled", "color": [1, 0.2, 0.2, 0], "raycastTarget": false}]},
      {"id": "sword", "name": "Sword", "components": [
        {"type": "Image", "imageType": "Filled", "color": [0.2, 0.2, 1, 0], "raycastTarget": false}]},
      {"id": "power_text", "name": "PowerText", "components": [{"type": "Text"}]},
      {"id": "medic_text", "name": "MedicText", "components": [{"type": "Text"}]},
      {"id": "butt_text", "name": "ButtText", "components": [{"type": "Text"}]},
      {"id": "coins_text", "name": "CoinsText", "components": [{"type": "Text"}]},
      {"id": "time_text", "name": "TimeText", "components": [{"type": "Text"}]},
      {"id": "kills_text", "name": "KillsText", "components": [{"type": "Text"}]},
      {"id": "doubled_text", "name": "DoubledText", "components": [{"type": "Text"}]},
      {"id": "clock", "name": "Clock", "components": [{"type": "Text"}]},
      {"id": "bullets", "name": "Bullets", "components": [{"type": "Text"}]},
      {"id": "rank_text", "name": "RankText", "components": [{"type": "Text"}]}]},
    {"name": "Items", "tag": "store_item_controller", "components": [{"type": "store_item_controller"}]},
    {"id": "camera", "name": "Camera", "components": [{"type": "HudListener"}]},
    {"name": "Counter", "tag": "Time_Controller", "components": [{"type": "HudListener"}]},
    {"name": "SwordCounter", "tag": "Time_Controller_sword", "components": [{"type": "HudListener"}]},
    {"name": "Hero", "tag": "Player", "components": [{"type": "HealthSystem", "MaxHp": 100, "CurrentHp": 50}]})";

}  // namespace sb::test
