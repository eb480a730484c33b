// What a bot sees of a level in one frame, as a person looking at the screen would: where the player
// and the enemies stand (the objects tagged "Player" and "Enemy"), which animation each enemy is
// playing, how full the health bar is, the counts on the item buttons, which grab buttons are shown,
// and which way "right" on the screen points in the world.
#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "game/fighters/input_action.hpp"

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
    // The numbers on the item buttons' badges; -1 when the button or its number is not shown.
    int medicKits = -1;
    int powerKills = -1;
    // The names of the shown buttons that start a grab and the grab combo ("" when not shown).
    std::string grabButton;
    std::string grabComboButton;

    const SeenEnemy* nearest() const { return enemies.empty() ? nullptr : &enemies.front(); }
    int enemiesWithin(float distance) const;
};

// The whole number an element's text shows (itself or inside it); -1 when there is none.
int numberShown(const TouchHands& hands, std::string_view element);
// The name of the shown and usable button that raises this input action, "" when there is none.
std::string buttonRaising(const TouchHands& hands, fighters::InputAction action);

// Reads the item counts and the shown grab buttons into `out` (a walk over the whole canvas, so a
// bot glances at them every few frames rather than in every one).
void glanceAtButtons(const TouchHands& hands, Sight& out);
// Fills `out` but for what glanceAtButtons reads (its enemy list is reused, so looking does not allocate once
// it has grown).
void look(World& world, const TouchHands& hands, Sight& out);

}  // namespace sb::bots
