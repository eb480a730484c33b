// The fighter and the weapon chosen in the menu are the ones the level plays: the level spawns the
// chosen fighter, and his model carries the chosen weapon (and only it) once his clips show it.
#include <gtest/gtest.h>

#include "engine/core/world.hpp"
#include "engine/prefs/pref_store.hpp"

#include "game/fighters/health_system.hpp"
#include "game/names/tags.hpp"
#include "game/progression/pref_keys.hpp"

#include "tests/hud/hud_fixture.hpp"
#include "tests/hud/real_level_fixture.hpp"

namespace sb::test {
namespace {

namespace keys = progression::keys;

// A store of this test's own, in place before the World starts.
class ChosenInLevel : private HudPrefsFolder, public RealLevelTest {};

TEST_F(ChosenInLevel, TheLevelPlaysTheChosenFighterCarryingTheChosenWeapon) {
    PrefStore& prefs = world().system<PrefStore>();
    prefs.setInt(keys::character_sel_1, 3);
    prefs.setInt(keys::weapon_sel_1, 5);
    openLevel(2);
    frames(60);
    SceneObject* player = world().findWithTag(tags::Player);
    ASSERT_NE(player, nullptr);
    const auto* health = player->getComponent<fighters::HealthSystem>();
    ASSERT_NE(health, nullptr);
    EXPECT_EQ(health->PlayerName, "Kenji");
    EXPECT_EQ(prefs.getInt(keys::Character_Selected), 3);

    SceneObject* carried = player->findChild("Model/CarriedWeapons");
    ASSERT_NE(carried, nullptr);
    ASSERT_EQ(carried->childCount(), 7u);
    for (size_t n = 0; n < carried->childCount(); ++n)
        EXPECT_EQ(carried->child(n).activeSelf(), n == 5) << carried->child(n).name();
    EXPECT_EQ(carried->child(5).name(), "Sledgehammer");
}

}  // namespace
}  // namespace sb::test
