// The kinds of level the level data knows. Every level is played as a fist fight; the player's
// control set-up still takes the kind, so the weapon levels can be switched on by data alone.
#pragma once

#include <cstdint>

#include "engine/core/codec.hpp"

namespace sb::fighters {

enum class Level_Type : int32_t { Fighting = 0, Shooting = 1, Sword = 2, BaseBallBat = 3 };

}  // namespace sb::fighters

namespace sb {

template <>
struct EnumNames<fighters::Level_Type> {
    static constexpr std::pair<std::string_view, fighters::Level_Type> values[] = {
        {"Fighting", fighters::Level_Type::Fighting},
        {"Shooting", fighters::Level_Type::Shooting},
        {"Sword", fighters::Level_Type::Sword},
        {"BaseBallBat", fighters::Level_Type::BaseBallBat},
    };
};

}  // namespace sb
