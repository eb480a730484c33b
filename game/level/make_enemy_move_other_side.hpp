// The pushing components. MakeEnemy_MoveOther_Side (on the player) sends the first of two enemies that
// crowd the player from the same side past him, towards the wall point in front of or behind him, and
// wakes its AI again once it is there. Move_Enemy_On_Wall looks for an enemy in reach when it touches
// the player. array_start_pos and its data holders belong to the level set-up.
#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/routine.hpp"

namespace sb::level {

class MakeEnemy_MoveOther_Side : public Component {
    REFLECT_TYPE(MakeEnemy_MoveOther_Side, Component)
  public:
    static constexpr float kArrivedDistance = 0.2f;
    static constexpr float kWakeDelaySeconds = 0.3f;  // real time

    bool Move_Towards_Front = false;
    bool Move_Towards_Back = false;
    float speed = 0.2f;   // units per second
    float offset = 0.5f;  // kept for scene data
    std::vector<Ref<SceneObject>> Enemies_On_Scrren;
    Ref<SceneObject> Player;

    static void describe(TypeBuilder<MakeEnemy_MoveOther_Side>& t);
    void onFirstFrame() override;

    void Check_For_Move();
    void Move();

  private:
    void moveFirstEnemyTo(const Ref<SceneObject>& wallPoint, bool& flag);
    Routine wakeAfterDelay(Ref<SceneObject> enemy);
};

class Move_Enemy_On_Wall : public Component {
    REFLECT_TYPE(Move_Enemy_On_Wall, Component)
  public:
    float offset = 0.5f;

    static void describe(TypeBuilder<Move_Enemy_On_Wall>& t);
    void onCollisionEnter(const Contact& contact) override;

  private:
    // The first enemy within its attack range plus `offset`, or null.
    SceneObject* enemyInReach() const;
};

class class_of_trans : public Component {
    REFLECT_TYPE(class_of_trans, Component)
  public:
    std::vector<Ref<SceneObject>> trasn;
    static void describe(TypeBuilder<class_of_trans>& t);
};

class array_class_of_trans : public Component {
    REFLECT_TYPE(array_class_of_trans, Component)
  public:
    std::vector<Ref<class_of_trans>> items;
    static void describe(TypeBuilder<array_class_of_trans>& t);
};

class array_start_pos : public Component {
    REFLECT_TYPE(array_start_pos, Component)
  public:
    std::vector<Ref<SceneObject>> array_enemy_pos;
    std::vector<int32_t> level_elements;
    Ref<SceneObject> player_start_pos;
    glm::vec3 rot_x_limits{-360.0f, 360.0f, 0.0f};
    glm::vec3 rot_y_limits{-360.0f, 360.0f, 0.0f};
    bool should_not_fog = false;
    glm::vec2 speed_of_bird{3.5f, 5.0f};
    float speed_of_chasing = 4.0f;
    float total_time = 0.0f;

    static void describe(TypeBuilder<array_start_pos>& t);
    void onCreate() override;
};

}  // namespace sb::level
