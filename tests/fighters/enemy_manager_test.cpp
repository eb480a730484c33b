/*
 * Checks the class-level registry of enemies: how spawning fills it, how the active list is
 * filtered from it, how tactics are shared out, and how the player's death empties it. The
 * registry is reached through static calls instead of an object the test owns, so the first test
 * proves that a fresh world finds it empty. The other tests load the street, spawn a row of
 * enemies and then call the registry directly.
 */
#include "game/fighters/enemy_manager.hpp"

#include <vector>

#include <gtest/gtest.h>

#include "tests/fighters/enemy_test_support.hpp"

namespace sb::test {
namespace {

using fighters::EnemyAI;
using fighters::EnemyManager;
using fighters::ENEMYTACTIC;

// Stands in for the level's wave system, which tells the registry how many may attack at once.
class EnemyWaveSystem : public Component, public fighters::IEnemyAttackerLimit {
    REFLECT_TYPE(EnemyWaveSystem, Component)
  public:
    int limit = 1;
    int MaxAttackers() const override { return limit; }
    static void describe(TypeBuilder<EnemyWaveSystem>& t) {
        t.field("limit", &EnemyWaveSystem::limit).implements<fighters::IEnemyAttackerLimit>();
    }
};

class EnemyManagerTest : public EnemyArena {
  protected:
    // The player stands at the origin, so x = 3, 4, 5... makes index order distance order too:
    // enemies[0] is the nearest.
    std::vector<EnemyAI*> spawnRow(int n) {
        std::vector<EnemyAI*> out;
        for (int i = 0; i < n; ++i) out.push_back(&spawn(3.0f + static_cast<float>(i)));
        return out;
    }
    static int engaged(const std::vector<EnemyAI*>& enemies) {
        int n = 0;
        for (EnemyAI* e : enemies) n += e->enemyTactic == ENEMYTACTIC::ENGAGE ? 1 : 0;
        return n;
    }
};

TEST_F(EnemyManagerTest, EveryWorldStartsWithAnEmptyRegistry) {
    EXPECT_TRUE(EnemyManager::enemyList().empty());
    EXPECT_TRUE(EnemyManager::activeEnemies().empty());
    EXPECT_EQ(EnemyManager::MaxEnemyAttacking(), EnemyManager::kDefaultMaxAttackers);
    load();
    spawnRow(2);
    EXPECT_EQ(EnemyManager::enemyList().size(), 2u);
}

TEST_F(EnemyManagerTest, TheActiveListSkipsDestroyedAndInactiveEnemies) {
    load();
    auto enemies = spawnRow(4);
    world().destroy(enemies[0]->object());
    enemies[2]->object().setActive(false);
    frames(1);
    // Destruction and deactivation are given a frame to take effect before this call refreshes the
    // list that activeEnemies() returns.
    EnemyManager::getActiveEnemies();
    std::vector<EnemyAI*> active;
    for (auto& e : EnemyManager::activeEnemies()) active.push_back(e.get());
    EXPECT_EQ(active, (std::vector<EnemyAI*>{enemies[1], enemies[3]}));
    EXPECT_EQ(EnemyManager::enemyList().size(), 4u) << "the start list itself keeps them";
}

TEST_F(EnemyManagerTest, TheWaveSystemSetsHowManyEngage) {
    typeOf<EnemyWaveSystem>();
    load();
    SceneObject& waves = world().createObject("Waves");
    waves.addComponent<EnemyWaveSystem>()->limit = 2;
    auto enemies = spawnRow(4);
    // With a limit of 2 and four enemies, two must engage; the nearest is one of them and the
    // third keeps its distance.
    EnemyManager::SetEnemyTactics();
    EXPECT_EQ(EnemyManager::MaxEnemyAttacking(), 2);
    EXPECT_EQ(engaged(enemies), 2);
    EXPECT_EQ(enemies[0]->enemyTactic, ENEMYTACTIC::ENGAGE);
    EXPECT_EQ(enemies[2]->enemyTactic, ENEMYTACTIC::KEEPMEDIUMDISTANCE);
}

TEST_F(EnemyManagerTest, ForcedTacticsAndThePlayersDeath) {
    load();
    auto enemies = spawnRow(3);
    // Switched on first, so that the false seen after PlayerHasDied() is a real change.
    for (EnemyAI* e : enemies) e->enableAI = true;
    EnemyManager::ForceEnemyTactic(ENEMYTACTIC::STANDSTILL);
    for (EnemyAI* e : enemies) EXPECT_EQ(e->enemyTactic, ENEMYTACTIC::STANDSTILL);
    EnemyManager::PlayerHasDied();
    for (EnemyAI* e : enemies) EXPECT_FALSE(e->enableAI);
    EXPECT_TRUE(EnemyManager::enemyList().empty());
}

}  // namespace
}  // namespace sb::test
