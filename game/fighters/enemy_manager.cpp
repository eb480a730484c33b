/*
 * Decides which enemies press the player and which hang back. Enemies add themselves to the main
 * list when they start, and RemoveEnemyFromList takes them out and deals the tactics again. Group
 * orders first rebuild the active list from the main one; setAgressive instead works on the list
 * as last built.
 */
#include "game/fighters/enemy_manager.hpp"

#include <algorithm>

#include "engine/core/process_state.hpp"
#include "engine/core/reflection.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"

#include "game/fighters/enemy_ai.hpp"

namespace sb::fighters {
namespace {

ProcessWide<std::vector<Ref<EnemyAI>>> gEnemyList;
ProcessWide<std::vector<Ref<EnemyAI>>> gEnemiesAttackingPlayer;
ProcessWide<std::vector<Ref<EnemyAI>>> gActiveEnemies;

}  // namespace

std::vector<Ref<EnemyAI>>& EnemyManager::enemyList() {
    return *gEnemyList;
}

std::vector<Ref<EnemyAI>>& EnemyManager::enemiesAttackingPlayer() {
    return *gEnemiesAttackingPlayer;
}

std::vector<Ref<EnemyAI>>& EnemyManager::activeEnemies() {
    return *gActiveEnemies;
}

void EnemyManager::getActiveEnemies() {
    auto& active = *gActiveEnemies;
    active.clear();
    // Vanished and inactive enemies are skipped here but keep their place in the main list, so one
    // that is switched on later joins at the next rebuild.
    for (const Ref<EnemyAI>& e : *gEnemyList)
        if (EnemyAI* enemy = e.get(); enemy && enemy->object().activeInHierarchy()) active.push_back(e);
}

void EnemyManager::SetEnemyTactics() {
    getActiveEnemies();
    const int attackers = MaxEnemyAttacking();
    int i = 0;
    // List order decides. With a limit of three and five active enemies, the first three engage
    // and the last two keep medium distance.
    for (const Ref<EnemyAI>& e : *gActiveEnemies)
        if (EnemyAI* enemy = e.get())
            enemy->SetEnemyTactic(i++ < attackers ? ENEMYTACTIC::ENGAGE : ENEMYTACTIC::KEEPMEDIUMDISTANCE);
}

void EnemyManager::RemoveEnemyFromList(EnemyAI& g) {
    std::erase_if(*gEnemyList, [&g](const Ref<EnemyAI>& e) { return e.get() == &g; });
    SetEnemyTactics();
}

void EnemyManager::ForceEnemyTactic(ENEMYTACTIC tactic) {
    getActiveEnemies();
    for (const Ref<EnemyAI>& e : *gActiveEnemies)
        if (EnemyAI* enemy = e.get()) enemy->SetEnemyTactic(tactic);
}

void EnemyManager::DisableAllEnemyAIs() {
    getActiveEnemies();
    for (const Ref<EnemyAI>& e : *gActiveEnemies)
        if (EnemyAI* enemy = e.get()) enemy->enableAI = false;
}

void EnemyManager::PlayerHasDied() {
    // Has to come before the clear: the active list is rebuilt from the main one, so with that
    // emptied no enemy would be switched off.
    DisableAllEnemyAIs();
    gEnemyList->clear();
}

int EnemyManager::MaxEnemyAttacking() {
    if (!World::exists()) return kDefaultMaxAttackers;
    World& world = World::current();
    // The wave system lives in the level library above this one: found by its registered name.
    if (const TypeInfo* waveType = TypeRegistry::find("EnemyWaveSystem"))
        if (Component* waves = world.findObjectOfType(*waveType))
            if (const auto* limit = waves->object().getInterface<IEnemyAttackerLimit>())
                return limit->MaxAttackers();
    return kDefaultMaxAttackers;
}

void EnemyManager::setAgressive(EnemyAI& enemy) {
    enemy.SetEnemyTactic(ENEMYTACTIC::ENGAGE);
    // With A, B and C active, making C aggressive sends A back and leaves B as it was.
    for (const Ref<EnemyAI>& e : *gActiveEnemies) {
        EnemyAI* other = e.get();
        if (other && other != &enemy) {
            other->SetEnemyTactic(ENEMYTACTIC::KEEPMEDIUMDISTANCE);
            return;
        }
    }
}

}  // namespace sb::fighters
