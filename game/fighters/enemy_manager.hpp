// The registry shared by all enemies: every enemy that has started and not died, and the dealer of
// tactics. Only a limited number of enemies engage the player at a time; the others keep a medium
// distance. An enemy hit while hanging back becomes an attacker and sends another one back.
//
// The lists are process-wide and emptied whenever a World starts, as a fresh process would have
// them; entries of enemies that no longer exist are skipped whenever the active list is rebuilt.
#pragma once

#include <vector>

#include "engine/core/ref.hpp"

#include "game/fighters/enemy_actions.hpp"

namespace sb {
class World;
}

namespace sb::fighters {

class EnemyAI;

// What the level's wave system tells the registry: how many enemies may engage at once.
class IEnemyAttackerLimit {
  public:
    virtual ~IEnemyAttackerLimit() = default;
    virtual int MaxAttackers() const = 0;

  protected:
    IEnemyAttackerLimit() = default;
    IEnemyAttackerLimit(const IEnemyAttackerLimit&) = default;
    IEnemyAttackerLimit& operator=(const IEnemyAttackerLimit&) = default;
};

class EnemyManager {
  public:
    static constexpr int kDefaultMaxAttackers = 3;

    // Every enemy that has started and not died, in start order.
    static std::vector<Ref<EnemyAI>>& enemyList();
    // Kept but not used.
    static std::vector<Ref<EnemyAI>>& enemiesAttackingPlayer();
    // The entries of enemyList that still exist and are active, as of the last rebuild.
    static std::vector<Ref<EnemyAI>>& activeEnemies();

    // Rebuilds activeEnemies.
    static void getActiveEnemies();
    // The first MaxEnemyAttacking() active enemies engage, the rest keep medium distance.
    static void SetEnemyTactics();
    static void RemoveEnemyFromList(EnemyAI& g);
    static void ForceEnemyTactic(ENEMYTACTIC tactic);
    static void DisableAllEnemyAIs();
    static void PlayerHasDied();
    // MaxAttackers of the level's wave system; kDefaultMaxAttackers when it has none.
    static int MaxEnemyAttacking();
    // `enemy` engages; the first other active enemy keeps medium distance. No rebuild.
    static void setAgressive(EnemyAI& enemy);
};

}  // namespace sb::fighters
