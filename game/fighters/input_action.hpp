// The input actions an on-screen button can raise, declared once: scene data names them by their
// text (a misspelt one fails the load with the file and the JSON path), the relay hands the value on,
// and the fighters and menu buttons compare values. The empty text is "no action".
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/core/codec.hpp"

namespace sb::fighters {

enum class InputAction : int32_t {
    None,
    Punch,
    Kick,
    AllinOne,
    AllinOne_Sword,
    AllinOne_BaseBallBat,
    Fire,
    Jump,
    Defend,
    Run,
    GrabCombo,
    GRABCOMBO,
    MAGICKICK,
    runpunch,
    runKick1,
    runkick,
    Up,
    Down,
    Left,
    Right,
    // What the player's last attack started with when it was the weapon's: no button raises it.
    WeaponAttack,
};

}  // namespace sb::fighters

namespace sb {

template <>
struct EnumNames<fighters::InputAction> {
    using A = fighters::InputAction;
    static constexpr std::pair<std::string_view, A> values[] = {
        {"", A::None},
        {"Punch", A::Punch},
        {"Kick", A::Kick},
        {"AllinOne", A::AllinOne},
        {"AllinOne_Sword", A::AllinOne_Sword},
        {"AllinOne_BaseBallBat", A::AllinOne_BaseBallBat},
        {"Fire", A::Fire},
        {"Jump", A::Jump},
        {"Defend", A::Defend},
        {"Run", A::Run},
        {"GrabCombo", A::GrabCombo},
        {"GRABCOMBO", A::GRABCOMBO},
        {"MAGICKICK", A::MAGICKICK},
        {"runpunch", A::runpunch},
        {"runKick1", A::runKick1},
        {"runkick", A::runkick},
        {"Up", A::Up},
        {"Down", A::Down},
        {"Left", A::Left},
        {"Right", A::Right},
        {"WeaponAttack", A::WeaponAttack},
    };
};

}  // namespace sb

namespace sb::fighters {

// The action of that text, None for any other: an attack started from a record stands for its input
// by the record's animation trigger, which can be an action's text ("GrabCombo", "MAGICKICK").
inline InputAction inputActionNamed(std::string_view text) {
    return enumValue<InputAction>(text).value_or(InputAction::None);
}

}  // namespace sb::fighters
