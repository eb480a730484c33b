// What a hit looks like in the level itself, on the real content: every fighter's body flashes when
// it is hurt, the player's as an enemy's blow gets through and an enemy's as the player's does, and
// the player's blows that get through add up to "N HITS" on the HUD.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/shape_renderer.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/touch_driver.hpp"

#include "game/fighters/enemy_actions.hpp"
#include "game/fighters/fighter_types.hpp"
#include "game/fighters/health_system.hpp"
#include "game/fighters/hit_flash.hpp"
#include "game/fighters/player_combat.hpp"
#include "game/hud/combo_counter.hpp"
#include "game/names/tags.hpp"
#include "game/progression/game_data.hpp"
#include "game/register_game_types.hpp"

#include "tests/hud/real_level_fixture.hpp"
#include "tests/support/scene_search.hpp"
#include "tests/support/world_fixture.hpp"

namespace sb::test {
namespace {

// Walks depth first, taking the object's own shapes before its children's, and appends to `out`
// without clearing it, so one vector gathers a whole subtree. It does not check whether an object
// is active.
void collectShapes(SceneObject& o, std::vector<ShapeRenderer*>& out) {
    for (ShapeRenderer* r : o.getComponents<ShapeRenderer>()) out.push_back(r);
    for (size_t i = 0; i < o.childCount(); ++i) collectShapes(o.child(i), out);
}

// How many of the shapes are drawn in a colour other than their own.
int litCount(SceneObject& o) {
    std::vector<ShapeRenderer*> shapes;
    collectShapes(o, shapes);
    int lit = 0;
    // A shape counts once if any channel, alpha included, is off by more than 1e-4; smaller
    // differences pass as rounding.
    for (const ShapeRenderer* s : shapes)
        if (glm::any(glm::greaterThan(glm::abs(s->drawColor() - s->color), glm::vec4(1e-4f)))) ++lit;
    return lit;
}

// Uses the same walk as litCount, so the two numbers being equal for an object means every shape
// under it is lit.
int shapeCount(SceneObject& o) {
    std::vector<ShapeRenderer*> shapes;
    collectShapes(o, shapes);
    return static_cast<int>(shapes.size());
}

class LevelHitFeel : public RealLevelTest {
  protected:
    // Level 2 (no scripted opening) through its countdown.
    void SetUp() override {
        openLevel(2, 1);
        // The run has to come before the player is looked up and before any blow, so the tests
        // start with the fight already on.
        runFor(6.0);
        player_ = world().findWithTag(tags::Player);
        ASSERT_NE(player_, nullptr);
    }

    // A thug that never blocks, two units in front of the player.
    SceneObject& thug() {
        SceneObject* enemy =
            world().instantiate("Enemy_Thug", player_->transform().position() + glm::vec3(-2.0f, 0.0f, 0.0f));
        EXPECT_NE(enemy, nullptr);
        enemy->getComponent<fighters::EnemyActions>()->defendChance = 0.0f;
        return *enemy;
    }
    // The fixture keeps ownership of the blow, and the returned reference holds until the test
    // ends.
    fighters::DamageObject& blow(SceneObject& from, int damage) {
        blows_.push_back(std::make_unique<fighters::DamageObject>(damage, &from));
        blows_.back()->animTrigger = "Punch";
        return *blows_.back();
    }
    SceneObject& model(SceneObject& fighter) {
        SceneObject* m = fighter.findChild("Model");
        EXPECT_NE(m, nullptr) << fighter.name();
        return *m;
    }

    SceneObject* player_ = nullptr;

  private:
    // Each blow has its own heap allocation, so references handed out earlier survive the vector
    // growing.
    std::vector<std::unique_ptr<fighters::DamageObject>> blows_;
};

TEST_F(LevelHitFeel, EveryFightersWholeBodyFlashesWhenHurtAndNothingElseOfIt) {
    for (const char* kind : {"Player1", "Player2", "Player3", "Player4", "Enemy_Thug", "Enemy_Boxer",
                             "Enemy_Kicker", "Enemy_Brute"}) {
        SCOPED_TRACE(kind);
        // Far below the level, so the fighter under test stands clear of the fight going on there.
        SceneObject* fighter = world().instantiate(kind, glm::vec3(0.0f, -500.0f, 0.0f));
        ASSERT_NE(fighter, nullptr);
        SceneObject& body = model(*fighter);
        ASSERT_NE(body.getComponent<fighters::HitFlash>(), nullptr);
        // Guards the comparison below: with no shapes at all, 0 lit of 0 would pass.
        ASSERT_GT(shapeCount(body), 10);
        EXPECT_EQ(litCount(*fighter), 0);
        // No frame runs between the damage and the checks, so the flash has to colour the shapes
        // within this very call.
        fighter->getComponent<fighters::HealthSystem>()->SubstractHealth(1);
        EXPECT_EQ(litCount(body), shapeCount(body)) << "every shape of the body";
        // The body is a subtree of the fighter, so equal counts mean nothing outside it is lit.
        // With 12 body shapes, a lit ring would make it 13 against 12.
        EXPECT_EQ(litCount(*fighter), litCount(body)) << "the ring and the rest stay as they are";
        world().destroy(*fighter);
    }
}

TEST_F(LevelHitFeel, AnEnemysBlowThatGetsThroughFlashesThePlayerForATenthOfASecond) {
    SceneObject& enemy = thug();
    frames(1);
    auto* combat = player_->getComponent<fighters::PlayerCombat>();
    ASSERT_NE(combat, nullptr);
    const int hpBefore = player_->getComponent<fighters::HealthSystem>()->CurrentHp;
    combat->Hit(blow(enemy, 2));
    // Proves the blow was not blocked; otherwise a missing flash would say nothing about the flash
    // itself.
    ASSERT_LT(player_->getComponent<fighters::HealthSystem>()->CurrentHp, hpBefore);
    frames(1);
    EXPECT_EQ(litCount(model(*player_)), shapeCount(model(*player_)));
    EXPECT_EQ(litCount(enemy), 0) << "the one who struck does not flash";
    // Together with the frame already run, this is just past the 0.1 s flash.
    runFor(0.12);
    EXPECT_EQ(litCount(*player_), 0);
}

TEST_F(LevelHitFeel, ThePlayersBlowsFlashTheEnemyAndCountOnTheHud) {
    SceneObject* counterObject = findByName(world(), "ComboCounter");
    ASSERT_NE(counterObject, nullptr);
    auto* counter = counterObject->getComponent<hud::ComboCounter>();
    ASSERT_NE(counter, nullptr);
    Text* label = counter->label.get();
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->object().activeInHierarchy());

    SceneObject& enemy = thug();
    frames(1);
    // The blow goes through the enemy's own Hit rather than a raised event, so the whole path from
    // hit to HUD is exercised.
    auto* actions = enemy.getComponent<fighters::EnemyActions>();
    actions->Hit(blow(*player_, 1));
    frames(1);
    EXPECT_EQ(litCount(model(enemy)), shapeCount(model(enemy)));
    EXPECT_EQ(litCount(*player_), 0);
    EXPECT_FALSE(label->object().activeInHierarchy()) << "one blow is no combo";

    // Long enough for the first flash to end, yet well inside the counter's 1.5 s window, so the
    // second blow extends the chain.
    runFor(0.6);
    actions->Hit(blow(*player_, 1));
    frames(1);
    EXPECT_TRUE(label->object().activeInHierarchy());
    EXPECT_EQ(label->text, "2 HITS");
    // The 1.5 s window and the 0.5 s fade take 2.0 s, which leaves half a second to spare.
    runFor(2.5);
    EXPECT_FALSE(label->object().activeInHierarchy()) << "gone once the window and the fade have passed";
}

}  // namespace
}  // namespace sb::test
