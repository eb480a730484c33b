// The names of the interface elements a bot looks at and touches on the level's canvas (the object
// tagged "ingamegui"), as a person finds them by sight: the start panel, the joystick, the action
// buttons, the item buttons with their count badges, the health bar and the restart buttons of the
// results panels. The grab buttons have no name here: the bots know them by the input action they
// raise, as a player knows them by their picture.
#pragma once

#include <string_view>

namespace sb::bots::hud {

inline constexpr std::string_view kStartPanel = "StartPanel";
inline constexpr std::string_view kJoystick = "JoyStick";
inline constexpr std::string_view kPunch = "Punch";
inline constexpr std::string_view kKick = "Kick";
inline constexpr std::string_view kJump = "Jump";
inline constexpr std::string_view kDefend = "Defend";
inline constexpr std::string_view kMedicKit = "MedicKit";
inline constexpr std::string_view kMedicKitCount = "MedicKitCountText";
inline constexpr std::string_view kPowerKill = "PowerKill";
inline constexpr std::string_view kPowerKillCount = "PowerKillCountText";
inline constexpr std::string_view kStorePanel = "StorePanel";
inline constexpr std::string_view kHealthBar = "PlayerHealthBar";
inline constexpr std::string_view kRestart = "Restart";

}  // namespace sb::bots::hud
