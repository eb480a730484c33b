/*
 * Flies this object along a straight path through the player's position and messages the soldiers
 * meanwhile. The first frame fixes both ends of the path, so a player who walks on does not bend
 * it. A delayed flag then lets the frame step move the object, and the first moving frame starts
 * the strike routine, which runs on its own timer and not by the flight's position. Without a
 * player there is no flight, only the timed removal.
 */
#include "game/level/air_strike_movement.hpp"

#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"

#include "game/names/messages.hpp"
#include "game/names/tags.hpp"

namespace sb::level {

void air_strike_movement::describe(TypeBuilder<air_strike_movement>& t) {
    t.field("player_trans", &air_strike_movement::player_trans)
        .field("start_pos", &air_strike_movement::start_pos)
        .field("final_pos", &air_strike_movement::final_pos)
        .field("can_move", &air_strike_movement::can_move)
        .field("call_destruction", &air_strike_movement::call_destruction)
        .op("make_runable", &air_strike_movement::make_runable);
}

void air_strike_movement::onFirstFrame() {
    if (SceneObject* player = world().findWithTag(tags::Player)) {
        player_trans = player;
        const glm::vec3 target = player->transform().position();
        // The world forward axis as seen in this object's own axes.
        const glm::vec3 axis = glm::inverse(transform().rotation()) * glm::vec3(0.0f, 0.0f, 1.0f);
        // For an unrotated object the axis is (0, 0, 1), so a player at z = 10 gives a start at z
        // = -40 and an end at z = 160. Those 200 units take about 1.7 s at kSpeed.
        start_pos = target - 50.0f * axis;
        final_pos = target + 150.0f * axis;
        transform().setPosition(start_pos);
        // This changes the rotation, so it has to follow the axis computation, which reads the
        // rotation the object was placed with.
        transform().lookAt(target);
        if (SceneObject* sound = world().findWithTag(tags::interactive_sound))
            world().send(*sound, messages::play_request_air_support);
        schedule("make_runable", kRunDelaySeconds);
    }
    // Outside the player test, so the object is removed even when no flight was set up.
    world().destroyAfter(object(), kLifeSeconds);
}

void air_strike_movement::make_runable() {
    can_move = true;
}

void air_strike_movement::onFrame() {
    if (!can_move) return;
    const glm::vec3 position = transform().position();
    const glm::vec3 toTarget = final_pos - position;
    const float step = kSpeed * clock().frameTime;
    const float distance = glm::length(toTarget);
    // At 60 frames per second a step is 2 units. Within the last step the object lands exactly on
    // final_pos, which also keeps the division away from a zero distance after arrival.
    transform().setPosition(distance <= step ? final_pos : position + toTarget / distance * step);
    if (!call_destruction) {
        call_destruction = true;
        startRoutine("strike", strike());
    }
}

Routine air_strike_movement::strike() {
    // Handles, since a soldier may be gone by its turn.
    std::vector<Ref<SceneObject>> soldiers;
    for (SceneObject* soldier : world().findAllWithTag(tags::enemy_soldier)) soldiers.emplace_back(soldier);
    // The list is taken once, so soldiers tagged later are not asked. One that is gone by its turn
    // still uses up its interval.
    for (const Ref<SceneObject>& target : soldiers) {
        if (target) world().send(*target, messages::die_with_air_strike);
        co_await seconds(kStrikeIntervalSeconds);
    }
}

}  // namespace sb::level
