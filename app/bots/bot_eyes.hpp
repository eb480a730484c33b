// What a bot sees of a level in one frame, as a person looking at the screen would: where the player
// and the enemies stand (the objects tagged "Player" and "Enemy"), which animation each enemy is
// playing, how full the health bar is, and which way "right" on the screen points in the world.
#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace sb {
class World;
}

namespace sb::bots {

class TouchHands;

struct SeenEnemy {
    glm::vec3 position{0.0f};
    std::string animation;  // the current state of its animation controller ("" without one)
    // Signed distance along the screen's right, and the distance in depth, from the player.
    float across = 0.0f;
    float depth = 0.0f;
    float distance() const;
    // Whether the animation is a punch, kick or other attack (by its state name, as it looks).
    bool attacking() const;
    // Whether it is reeling from a blow, knocked down or getting up (by its animation's name).
    bool reeling() const;
};

struct Sight {
    bool playerSeen = false;
    glm::vec3 player{0.0f};
    std::vector<SeenEnemy> enemies;  // nearest first
    float health = 1.0f;             // the health bar's fill, 0..1 (1 when no bar is shown)
    glm::vec3 screenRight{1.0f, 0.0f, 0.0f};

    const SeenEnemy* nearest() const { return enemies.empty() ? nullptr : &enemies.front(); }
    int enemiesWithin(float distance) const;
};

// Fills `out` (its enemy list is reused, so looking does not allocate once it has grown).
void look(World& world, const TouchHands& hands, Sight& out);

}  // namespace sb::bots
