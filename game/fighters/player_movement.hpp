// The player's locomotion: joystick directions and the "Jump" and "Run" actions become walking,
// running, jumping, landing and turning. It drives the player's physics body once per physics step
// and feeds the model's animation controller the parameters that pick the locomotion animations.
// It shares the player's UnitState with the fighting component and acts only while that state is
// one of its MovementStates, so an attack, a hit reaction or a special move freezes locomotion just
// by putting the player in another state.
//
// The level is a strip along world x; joystick right moves towards decreasing x. Depth (z) is not
// steered on the ground.
#pragma once

#include <glm/glm.hpp>
#include <string>
#include <string_view>

#include "engine/anim/animator.hpp"
#include "engine/core/component.hpp"
#include "engine/core/message.hpp"
#include "engine/core/ref.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_body.hpp"

#include "game/fighters/fighter_types.hpp"
#include "game/fighters/input_manager.hpp"
#include "game/fighters/layer_mask.hpp"
#include "game/fighters/ui_joystick.hpp"
#include "game/fighters/unit_state.hpp"

namespace sb::fighters {

class PlayerMovement : public Component {
    REFLECT_TYPE(PlayerMovement, Component)
  public:
    // The model's animation controller, found in the children on the first frame. The dust effects
    // and the facing used for pushes go by named message to the object that carries it
    // ("ShowDustEffectJump", "ShowDustEffectLand", "SetDirection"), where the unit's animation bridge
    // answers them.
    Ref<Animator> animator;
    Ref<PhysicsBody> rb;
    Ref<UnitState> playerState;
    Ref<CapsuleCollider> capsule;  // sizes the ground and wall probes
    float walkSpeed = 3.0f;        // units per second
    float runSpeed = 6.0f;         // while the state is RUN
    float ZSpeed = 1.5f;           // depth speed, only for steering in the air
    float JumpForce = 8.0f;        // upward speed at take-off
    bool AllowDepthJumping = false;
    float AirAcceleration = 3.0f;
    float AirMaxSpeed = 3.0f;         // the largest horizontal speed air control reaches
    float rotationSpeed = 15.0f;      // radians per second on the ground
    float jumpRotationSpeed = 30.0f;  // radians per second while a jump is in progress
    float lookAheadDistance = 0.2f;   // how far ahead the wall probe looks
    float landRecoveryTime = 0.1f;    // seconds in LAND before IDLE
    float landTime = 0.0f;            // game time of the last landing
    LayerMask CollisionLayer;         // what counts as ground and wall
    std::string jumpUpVoice;          // optional voice at take-off
    std::string jumpLandVoice;        // optional voice at landing
    DIRECTION currentDirection{0};    // 0 until the first turn
    glm::vec2 inputDirection{0.0f};   // the last joystick vector received
    bool jumpInProgress = false;      // between take-off and landing
    bool isDead = false;
    bool JumpNextFixedUpdate = false;  // a jump was asked for and starts at the next physics step
    float jumpDownwardsForce = 0.3f;   // extra downward speed taken off per step while falling
    StateList MovementStates = state_lists::kPlayerMovementStates;
    // The joystick whose grab freeze stops ground movement: the object tagged "JoyStick".
    Ref<UIJoystick> Joystick;

    static void describe(TypeBuilder<PlayerMovement>& t);
    void onActivate() override;
    void onDeactivate() override;
    void onFirstFrame() override;
    void onPhysicsStep() override;

    // The relay's event handlers.
    void OnInputEvent(InputAction action, BUTTONSTATE buttonState);
    void OnDirectionInputEvent(glm::vec2 dir, bool doubleTapActive);

    // Sets the facing used for turning, and the animation bridge's own facing.
    void SetDirection(DIRECTION dir);
    void CancelJump() { jumpInProgress = false; }
    DIRECTION getCurrentDirection() const { return currentDirection; }
    // Receiver of "Death": all movement ends for good.
    void Death();

    // The ground probe: ground up to 0.1 below the feet counts.
    bool IsGrounded() const;
    // The wall probe: something on CollisionLayer just ahead in the direction of travel.
    bool WallInFront() const;

  private:
    bool canMove() const;
    UNITSTATE state() const;
    void setState(UNITSTATE s);
    void setBool(std::string_view name, bool value);
    void setFloat(std::string_view name, float value);
    void toModel(const Message<>& message);
    void toModel(const Message<int>& message, int arg);
    float step() const;
    float gravityY() const;
    void takeOff();
    void land();
    void groundMovement();
    void airMovement();
    void turn();
    bool joystickFrozen() const;
};

}  // namespace sb::fighters
