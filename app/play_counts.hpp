// What a level run counts while the level plays, for its report: the player's special moves (each
// grab, grab-combo blow, magic kick and running attack started), the items used up (medic kits,
// instant power kills and butt kicks spent from the level's item counts, weapons the player picked
// up) and the weapons the enemies picked up. It looks at the game's components after each frame, so
// it counts the same with or without a trace.
#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/ref.hpp"

namespace sb {
class World;
}

namespace sb::fighters {
class PlayerCombat;
class EnemyAI;
class DamageObject;
}  // namespace sb::fighters

namespace sb::hud {
class store_item_controller;
}

namespace sb::app {

class PlayCounts {
  public:
    // Looks at the player, the item counts and the enemies once; call after every frame.
    void observe(World& world);

    int specialsUsed() const { return grabs_ + grabComboBlows_ + magicKicks_ + runningAttacks_; }
    int itemsUsed() const { return medicKits_ + powerKills_ + buttKicks_ + playerWeaponPickups_; }
    int enemyWeaponPickups() const { return enemyWeaponPickups_; }
    // {"specials_used", "specials": {...}, "items_used", "items": {...}, "enemy_weapon_pickups"}
    void addTo(nlohmann::json& report) const;

  private:
    void observePlayer(fighters::PlayerCombat& combat);
    void observeItems(const hud::store_item_controller& items);
    void observeEnemies(World& world);

    Ref<fighters::PlayerCombat> combat_;
    Ref<hud::store_item_controller> items_;
    const fighters::DamageObject* lastAttack_ = nullptr;
    float lastAttackTime_ = -1.0f;
    const void* playerWeapon_ = nullptr;
    bool itemsSeen_ = false;
    int medicCount_ = 0;
    int powerCount_ = 0;
    int buttKickCount_ = 0;
    // What each enemy held when last seen: a weapon, and whether it stood armed with it (in the hand,
    // not yet thrown). An enemy keeps one weapon slot, so a knife picked up while the last one is
    // still breaking is told from it only by the arming.
    struct EnemyHold {
        Ref<fighters::EnemyAI> enemy;
        bool weapon = false;
        bool armed = false;
    };
    std::vector<EnemyHold> enemyWeapons_;

    int grabs_ = 0;
    int grabComboBlows_ = 0;
    int magicKicks_ = 0;
    int runningAttacks_ = 0;
    int medicKits_ = 0;
    int powerKills_ = 0;
    int buttKicks_ = 0;
    int playerWeaponPickups_ = 0;
    int enemyWeaponPickups_ = 0;
};

}  // namespace sb::app
