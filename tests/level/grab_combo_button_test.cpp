// The grab combo by touch, with the level's own two grab buttons (taken from the level scene), the
// first player template and the thug template: the grab button takes hold of the thug, and only then
// does the grab-combo button show; four touches on it play the chain to its knock-down, during which
// the player cannot be hurt, and a chain step left alone lets the thug go after two real seconds.
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/touch_driver.hpp"

#include "game/fighters/enemy_ai.hpp"
#include "game/fighters/health_system.hpp"
#include "game/fighters/input_manager.hpp"
#include "game/fighters/player_combat.hpp"
#include "game/fighters/ui_button.hpp"
#include "game/level/register_level_types.hpp"

#include "tests/fighters/canvas_probe.hpp"
#include "tests/support/world_fixture.hpp"

namespace sb::test {
namespace {

using fighters::UNITSTATE;

constexpr const char* kGrabButton = "Gui/GrabCombo";
constexpr const char* kChainButton = "Gui/GrabComboChain";

// The level canvas's object with this id, as the level scene has it.
nlohmann::json levelButton(const std::string& id) {
    std::ifstream in(std::string(STREETBRAWL_CONTENT_DIR) + "/scenes/1.json");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const nlohmann::json scene = nlohmann::json::parse(text, nullptr, true, /*ignore_comments=*/true);
    nlohmann::json found;
    std::vector<const nlohmann::json*> open{&scene};
    while (!open.empty() && found.is_null()) {
        const nlohmann::json* node = open.back();
        open.pop_back();
        if (node->is_object() && node->value("id", "") == id) found = *node;
        if (node->is_structured())
            for (const auto& child : *node) open.push_back(&child);
    }
    return found;
}

class GrabComboButtonTest : public WorldTest {
  protected:
    void SetUp() override {
        level::registerLevelTypes();
        typeOf<CanvasProbe>();
        // The fighters' effect puffs clean up after themselves with a decor component this library
        // does not link; here they are plain objects.
        for (const char* effect : {"DefendSpark", "DustJump", "DustLand", "hit-red-1", "hit-white-1"})
            world().resources().addSource(std::string("templates/") + effect + ".json",
                                          std::string(R"({"name": ")") + effect + R"("})");
        const nlohmann::json grab = levelButton("GrabCombo");
        const nlohmann::json chain = levelButton("GrabComboChain");
        ASSERT_FALSE(grab.is_null()) << "the level canvas has a grab button";
        ASSERT_FALSE(chain.is_null()) << "the level canvas has a grab-combo button";
        // A street seen by a camera standing back from it, and a canvas holding the two buttons.
        world().resources().addSource("scenes/grab_street.json", R"({"objects": [
            {"name": "Relay", "components": [{"type": "InputManager"}]},
            {"name": "Eye", "position": [-3, 2, 14], "rotation": [0, 180, 0], "components": [{"type": "Camera"}]},
            {"name": "Floor", "layer": "Environment", "position": [0, -0.5, 0],
             "components": [{"type": "BoxCollider", "size": [60, 1, 6]}]},
            {"name": "Gui", "tag": "ingamegui", "layer": "UI",
             "components": [{"type": "Canvas"}, {"type": "CanvasProbe"}],
             "children": [)" + grab.dump() + ", " + chain.dump() + "]}]}");
        world().system<EventSystem>().setScreenSize({1280.0f, 720.0f});
        ASSERT_TRUE(world().scenes().loadSceneNow("grab_street"));
        player_ = world().instantiate("Player1", {0.0f, 0.0f, 0.0f});
        // In front of the player, who faces −x.
        thug_ = world().instantiate("Enemy_Thug", {-1.0f, 0.0f, 0.0f});
        ASSERT_NE(player_, nullptr);
        ASSERT_NE(thug_, nullptr);
        runFor(0.5);             // both stand on the street
        thug().enableAI = true;  // as the level's countdown leaves it
    }

    fighters::PlayerCombat& combat() { return *player_->getComponent<fighters::PlayerCombat>(); }
    fighters::EnemyAI& thug() { return *thug_->getComponent<fighters::EnemyAI>(); }
    CanvasProbe& gui() { return *world().find("Gui")->getComponent<CanvasProbe>(); }
    bool chainShown() { return world().find(kChainButton)->getComponent<fighters::UIButton>()->enabled(); }
    std::string attackPlaying() {
        const fighters::DamageObject* attack = combat().lastAttack.get();
        return attack ? attack->animTrigger : std::string();
    }
    // A blow at the player from the thug; true when it hurt him.
    bool playerHurt() {
        auto& health = *player_->getComponent<fighters::HealthSystem>();
        const int before = health.CurrentHp;
        fighters::DamageObject punch;
        punch.damage = 3;
        punch.inflictor = thug_;
        combat().Hit(punch);
        return health.CurrentHp < before;
    }
    // The grab button, then time for its hit frame to take hold of the thug.
    void grabTheThug() {
        TouchDriver fingers(world());
        ASSERT_TRUE(fingers.press(kGrabButton)) << "the grab button is usable against one thug";
        runFor(0.5);
        ASSERT_FALSE(thug().enableAI) << "held";
        ASSERT_EQ(gui().removed, 1) << "the grab hides the other buttons";
    }

    SceneObject* player_ = nullptr;
    SceneObject* thug_ = nullptr;
};

TEST_F(GrabComboButtonTest, FourTouchesCarryTheGrabToItsKnockDownAndThePlayerCannotBeHurtMeanwhile) {
    EXPECT_FALSE(chainShown()) << "nothing is held yet";
    TouchDriver fingers(world());
    EXPECT_FALSE(fingers.press(kChainButton)) << "a hidden button takes no touch";
    EXPECT_NE(combat().state(), UNITSTATE::GRABCOMBO);

    grabTheThug();
    EXPECT_TRUE(chainShown()) << "the grab holds the thug: its combo can go on";

    std::vector<std::string> played;
    bool hurtDuringHold = false;
    for (int touch = 0; touch < 4; ++touch) {
        ASSERT_TRUE(chainShown()) << "touch " << touch;
        ASSERT_TRUE(fingers.press(kChainButton)) << "touch " << touch;
        if (played.empty() || played.back() != attackPlaying()) played.push_back(attackPlaying());
        // Each blow plays out before the next touch, as a thumb keeps pace with the chain.
        for (int frame = 0; frame < 24; ++frame) {
            if (attackPlaying() != "GRABCOMBOHIT3KNOCK" && combat().state() == UNITSTATE::GRABCOMBO &&
                playerHurt())
                hurtDuringHold = true;
            frames(1);
            if (played.back() != attackPlaying()) played.push_back(attackPlaying());
        }
    }
    EXPECT_EQ(played, (std::vector<std::string>{"GRABCOMBOGRAB", "GRABCOMBOHIT1", "GRABCOMBOHIT2",
                                                "GRABCOMBOHIT3KNOCK"}));
    EXPECT_FALSE(hurtDuringHold);
    runFor(1.0);
    EXPECT_TRUE(thug().enemyState == UNITSTATE::KNOCKDOWN ||
                thug().enemyState == UNITSTATE::KNOCKDOWNGROUNDED)
        << "state " << static_cast<int>(thug().enemyState);
    EXPECT_GE(gui().restored, 1) << "the knock-down brings back the buttons the grab hid";
    EXPECT_FALSE(chainShown()) << "the chain is over";
    EXPECT_TRUE(combat().Can_Get_Hit);
    EXPECT_LT(thug_->getComponent<fighters::HealthSystem>()->CurrentHp,
              thug_->getComponent<fighters::HealthSystem>()->MaxHp);
}

TEST_F(GrabComboButtonTest, AChainStepLeftAloneLetsTheThugGoAfterTwoRealSeconds) {
    grabTheThug();
    TouchDriver fingers(world());
    ASSERT_TRUE(fingers.press(kChainButton));
    ASSERT_EQ(attackPlaying(), "GRABCOMBOGRAB");
    world().setTimeScale(0.5f);  // slow motion does not stretch the hold
    runFor(1.8);
    EXPECT_FALSE(thug().enableAI) << "still held";
    EXPECT_TRUE(chainShown());
    EXPECT_FALSE(playerHurt());
    runFor(0.3);
    EXPECT_TRUE(thug().enableAI) << "let go";
    EXPECT_EQ(combat().state(), UNITSTATE::IDLE);
    EXPECT_GE(gui().restored, 1);
    frames(2);
    EXPECT_FALSE(chainShown()) << "nothing held any more";
    EXPECT_TRUE(combat().Can_Get_Hit);
}

}  // namespace
}  // namespace sb::test
