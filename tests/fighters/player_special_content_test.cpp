// The instant power kill with the game's own fighters: the first player template runs to the thug
// template's running-kick point and kicks it, spending one stored power kill.
#include <string>

#include <gtest/gtest.h>

#include "engine/core/layers.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/register_render_types.hpp"

#include "game/fighters/enemy_ai.hpp"
#include "game/fighters/player_combat.hpp"
#include "game/fighters/register_fighter_types.hpp"
#include "game/fighters/unit_animator.hpp"
#include "game/progression/pref_keys.hpp"

#include "tests/fighters/input_test_support.hpp"
#include "tests/support/world_fixture.hpp"

namespace sb::test {
namespace {

// Stands for the item controller: counts the power kills taken from the stock.
class PowerStock : public Component {
    REFLECT_TYPE(PowerStock, Component)
  public:
    int consumed = 0;
    static void describe(TypeBuilder<PowerStock>& t) { t.op("consume_power_strike", &PowerStock::consume); }
    void consume() { ++consumed; }
};

class PlayerSpecialContentTest : public WorldTest {
  protected:
    void SetUp() override {
        fighters::registerFighterTypes();
        registerInputTestTypes();
        typeOf<PowerStock>();
        registerRenderTypes();  // the fighters' models, effects and the camera
        // The fighters' effect puffs clean up after themselves with a decor component this library
        // does not link; here they are plain objects.
        for (const char* effect : {"DefendSpark", "DustJump", "DustLand", "hit-red-1", "hit-white-1"})
            world().resources().addSource(std::string("templates/") + effect + ".json",
                                          std::string(R"({"name": ")") + effect + R"("})");
        // A street seen by a camera standing back from it and looking along −z at the fighters.
        world().resources().addSource("scenes/content_street.json", R"({"objects": [
            {"name": "Relay", "components": [{"type": "InputManager"}]},
            {"name": "Items", "tag": "store_item_controller", "components": [{"type": "PowerStock"}]},
            {"name": "Eye", "position": [-3, 2, 14], "rotation": [0, 180, 0], "components": [{"type": "Camera"}]},
            {"name": "Floor", "layer": "Environment", "position": [0, -0.5, 0],
             "components": [{"type": "BoxCollider", "size": [60, 1, 6]}]}]})");
        ASSERT_TRUE(world().scenes().loadSceneNow("content_street"));
        world().system<PrefStore>().setInt(progression::keys::Intant_Power_Kill, 2);
        player_ = world().instantiate("Player1", {0.0f, 0.0f, 0.0f});
        thug_ = world().instantiate("Enemy_Thug", {-6.0f, 0.0f, 0.0f});
        ASSERT_NE(player_, nullptr);
        ASSERT_NE(thug_, nullptr);
        runFor(0.5);  // both stand on the street
    }

    fighters::PlayerCombat& combat() { return *player_->getComponent<fighters::PlayerCombat>(); }
    void tap(fighters::InputAction action) {
        auto* relay = world().find("Relay")->getComponent<fighters::InputManager>();
        relay->OnTouchScreenInputEvent(action, fighters::BUTTONSTATE::PRESS);
        relay->OnTouchScreenInputEvent(action, fighters::BUTTONSTATE::RELEASE);
    }

    SceneObject* player_ = nullptr;
    SceneObject* thug_ = nullptr;
};

TEST_F(PlayerSpecialContentTest, ThePowerKillRunsToTheThugsKickPointAndKicksIt) {
    auto* thug = thug_->getComponent<fighters::EnemyAI>();
    thug->enableAI = false;
    ASSERT_TRUE(combat().isGrounded);
    tap(fighters::InputAction::runkick);
    EXPECT_EQ(world().find("Items")->getComponent<PowerStock>()->consumed, 1);
    ASSERT_TRUE(combat().IS_Allow_Move);
    SceneObject* point = combat().Dest_Pos.get();
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point, thug_->getComponentInChildren<fighters::UnitAnimator>()->Pos_For_Running_Kick.get());

    frames(6);
    EXPECT_FALSE(combat().IS_Allow_Move);
    EXPECT_LT(std::abs(player_->transform().position().x - point->transform().position().x), 0.3f);
    const fighters::DamageObject* kick = combat().lastAttack.get();
    ASSERT_NE(kick, nullptr);
    EXPECT_EQ(kick, &combat().RunningKick);
    EXPECT_EQ(player_->getComponent<fighters::UnitState>()->currentState, fighters::UNITSTATE::ATTACK);
}

}  // namespace
}  // namespace sb::test
