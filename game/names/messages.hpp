// The named messages the game's code sends from one component to another, each with the kind of its
// argument. A message that must be answered logs when nobody does; one declared NoReceiverRequired
// goes to objects that may lack the receiver (a camera without a shake, a level without the air
// strike). Every operation that answers one of these names takes exactly its argument kind, and every
// message that must be answered has a receiver type: a test holds the list against the registry.
#pragma once

#include <string>

#include "engine/core/message.hpp"

namespace sb::messages {

constexpr SendMode kOptional = SendMode::NoReceiverRequired;

// Fighters: the health component to the unit's own components, the animation-state hook to the
// animation bridge, the bridge to the fighter model, a fighter to the item it picks up.
inline const Message<> Death{"Death", kOptional};
inline const Message<> Ready{"Ready", kOptional};
inline const Message<int> SetDirection{"SetDirection", kOptional};
inline const Message<> ShowDustEffectJump{"ShowDustEffectJump", kOptional};
inline const Message<> ShowDustEffectLand{"ShowDustEffectLand", kOptional};
inline const Message<SceneObject*> OnPickup{"OnPickup", kOptional};

// Camera effects on the main camera.
inline const Message<float> Shake{"Shake", kOptional};
inline const Message<float> StartSlowMotionDelay{"StartSlowMotionDelay", kOptional};
inline const Message<> UpdatePlayerTargets{"UpdatePlayerTargets", kOptional};

// The level's outcome and the HUD.
inline const Message<> make_controls_false{"make_controls_false", kOptional};
inline const Message<bool> game_ended{"game_ended", kOptional};
inline const Message<> g_w_c{"g_w_c", kOptional};
inline const Message<> game_lost_called{"game_lost_called", kOptional};
inline const Message<> Start_Work{"Start_Work", kOptional};
inline const Message<> StartCurrent{"StartCurrent", kOptional};
inline const Message<> consume_power_strike{"consume_power_strike", kOptional};

// The success panel's level-complete analytics, called on the hidden panel's components directly.
inline const Message<int> push_level_complete_data{"push_level_complete_data", kOptional};

// Loading, sounds and interface switches.
inline const Message<std::string> start_loading{"start_loading"};
inline const Message<> start_loading_loaded{"start_loading_loaded"};
inline const Message<> Click{"Click", kOptional};
inline const Message<std::string> playMusic{"playMusic", kOptional};
inline const Message<> sprite_swap{"sprite_swap", kOptional};
inline const Message<> sprite_swap2{"sprite_swap2", kOptional};
inline const Message<int> change_tex{"change_tex", kOptional};

// The main menu: the promotion banner learns that the screen changed; the character screen hides its
// showroom fighter behind the weapon and store panels and shows it again when they close; a weapon
// upgrade bought asks the weapon screen to show the new balance.
inline const Message<> screen_change{"screen_change", kOptional};
inline const Message<> make_character_disable{"make_character_disable", kOptional};
inline const Message<> make_character_enable{"make_character_enable", kOptional};
inline const Message<> show_total_coins{"show_total_coins", kOptional};
// The fighter screen asks the ads object for its banner and to hide it; nothing answers today.
inline const Message<std::string> show_banner{"show_banner", kOptional};
inline const Message<> hide_banner{"hide_banner", kOptional};

// The older shops (store, store1) tell their own object that the counts changed and that play was
// chosen; nothing answers either.
inline const Message<> refresh_values{"refresh_values", kOptional};
inline const Message<> start_play{"start_play", kOptional};

// The air strike, whose receivers no level of today carries, and the promotion catalogue, absent
// from a level started on its own.
inline const Message<> play_request_air_support{"play_request_air_support", kOptional};
inline const Message<> die_with_air_strike{"die_with_air_strike", kOptional};
inline const Message<> check_more_inst_images{"check_more_inst_images", kOptional};

// A language table hands the word a text element shows to its Language_Changer.
inline const Message<std::string> translated_text_is{"translated_text_is"};

// The sandbox scene: a ball tells its spawner it is gone.
inline const Message<SceneObject*> BallExpired{"BallExpired"};

}  // namespace sb::messages
