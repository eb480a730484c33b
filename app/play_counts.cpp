/*
 * Turns the game's state, sampled once per call, into running totals by comparing it with what the
 * previous call saw. The player's combat component and the item counter are found by tag, kept in
 * refs and looked up again only while a ref is empty. Each observer counts the difference first
 * and then stores the present state as the next baseline, so that order matters. Whatever changes
 * and changes back between two calls goes uncounted.
 */
#include "app/play_counts.hpp"

#include <algorithm>

#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"

#include "game/fighters/enemy_ai.hpp"
#include "game/fighters/player_combat.hpp"
#include "game/hud/store_item_controller.hpp"
#include "game/names/tags.hpp"

namespace sb::app {

void PlayCounts::observe(World& world) {
    if (!combat_)
        if (SceneObject* player = world.findWithTag(tags::Player))
            combat_ = player->getComponent<fighters::PlayerCombat>();
    if (combat_) observePlayer(*combat_);
    if (!items_)
        if (SceneObject* holder = world.findWithTag(tags::store_item_controller))
            items_ = holder->getComponent<hud::store_item_controller>();
    if (items_) observeItems(*items_);
    observeEnemies(world);
}

void PlayCounts::observePlayer(fighters::PlayerCombat& combat) {
    const fighters::DamageObject* attack = combat.lastAttack.get();
    // A new attack is a new record or a new start time (a combo repeats its records).
    if (attack && (attack != lastAttack_ || combat.lastAttackTime != lastAttackTime_)) {
        // The kind of attack is told by address, not by value: a copy of one of these records
        // would match no branch.
        if (attack == &combat.grabCombo)
            ++grabs_;
        else if (attack == &combat.MAGICKICK)
            ++magicKicks_;
        else if (attack == &combat.RunningPunch || attack == &combat.RunningKick)
            ++runningAttacks_;
        else if (std::any_of(combat.GRABCOMBO.begin(), combat.GRABCOMBO.end(),
                             [&](const fighters::DamageObject& step) { return &step == attack; }))
            ++grabComboBlows_;
    }
    // Stored even when null, so the same record used again after a moment without an attack counts
    // as new.
    lastAttack_ = attack;
    lastAttackTime_ = combat.lastAttackTime;
    const void* weapon = combat.currentWeapon;
    // Weapon A held for two calls and then B gives two pickups; A, nothing, A also gives two,
    // because the null is stored as well.
    if (weapon && weapon != playerWeapon_) ++playerWeaponPickups_;
    playerWeapon_ = weapon;
}

void PlayCounts::observeItems(const hud::store_item_controller& items) {
    // Only what is spent counts: a purchase in the level's shop raises a count again.
    if (itemsSeen_) {
        // A count falling from 3 to 1 adds 2; one rising from 1 to 4 gives max(0, -3) and adds
        // nothing.
        medicKits_ += std::max(0, medicCount_ - items.medic_pack_count);
        powerKills_ += std::max(0, powerCount_ - items.power_count);
        buttKicks_ += std::max(0, buttKickCount_ - items.butt_Kicks);
    }
    // The first look only sets the baseline, so nothing spent before it is counted.
    itemsSeen_ = true;
    medicCount_ = items.medic_pack_count;
    powerCount_ = items.power_count;
    buttKickCount_ = items.butt_Kicks;
}

void PlayCounts::observeEnemies(World& world) {
    // Entries whose ref has gone empty are dropped, so the list does not grow with enemies that
    // are gone.
    std::erase_if(enemyWeapons_, [](const EnemyHold& seen) { return !seen.enemy; });
    static thread_local std::vector<SceneObject*> enemies;
    world.findAllWithTag(tags::Enemy, enemies);
    for (SceneObject* object : enemies) {
        auto* enemy = object->getComponent<fighters::EnemyAI>();
        if (!enemy) continue;
        const bool weapon = enemy->GetCurrentWeapon() != nullptr;
        const bool armed = enemy->Is_Equip;
        auto seen = std::find_if(enemyWeapons_.begin(), enemyWeapons_.end(),
                                 [&](const EnemyHold& s) { return s.enemy.get() == enemy; });
        if (seen == enemyWeapons_.end()) {
            // An enemy first seen with a weapon already in its slot counts as one pickup.
            if (weapon) ++enemyWeaponPickups_;
            enemyWeapons_.push_back({Ref<fighters::EnemyAI>(enemy), weapon, armed});
        } else {
            // With the slot filled throughout, armed, unarmed, armed adds one at the last step.
            if (weapon && (!seen->weapon || (armed && !seen->armed))) ++enemyWeaponPickups_;
            seen->weapon = weapon;
            seen->armed = armed;
        }
    }
}

// The report must be a JSON object or null, since operator[] with a key throws on other kinds.
void PlayCounts::addTo(nlohmann::json& report) const {
    report["specials_used"] = specialsUsed();
    report["specials"] = {{"grab", grabs_},
                          {"grab_combo", grabComboBlows_},
                          {"magic_kick", magicKicks_},
                          {"running_attack", runningAttacks_}};
    report["items_used"] = itemsUsed();
    report["items"] = {{"medic_kit", medicKits_},
                       {"power_kill", powerKills_},
                       {"butt_kick", buttKicks_},
                       {"weapon_pickup", playerWeaponPickups_}};
    report["enemy_weapon_pickups"] = enemyWeaponPickups_;
}

}  // namespace sb::app
