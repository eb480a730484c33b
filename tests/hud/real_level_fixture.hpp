// The real level scene on the real content, started as a player starts it: the level (and, when
// given, the fighter) chosen as the menus choose them, the HUD laid out for a 1280x720 screen and its
// start panel tapped.
#pragma once

#include <optional>

#include <gtest/gtest.h>

#include "engine/core/scene_manager.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/touch_driver.hpp"

#include "game/progression/game_data.hpp"
#include "game/register_game_types.hpp"

#include "tests/support/world_fixture.hpp"

namespace sb::test {

class RealLevelTest : public WorldTest {
  protected:
    void openLevel(int level, std::optional<int> fighter = std::nullopt) {
        registerGameTypes();
        progression::game_data::Instance()->level_no = level;
        if (fighter) progression::game_data::Instance()->set_ist_character_no(*fighter);
        ASSERT_TRUE(world().scenes().loadSceneNow("1"));
        frames(3);
        world().system<EventSystem>().setScreenSize({1280.0f, 720.0f});
        TouchDriver touch(world());
        const TouchResult tap = touch.press("StartPanel");
        ASSERT_TRUE(tap) << tap.message;
    }
};

}  // namespace sb::test
