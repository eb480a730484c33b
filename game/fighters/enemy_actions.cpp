/*
 * Runs an enemy's body and its fights: walking, probing the ground ahead, attacking, taking hits,
 * falling, standing up and throwing a weapon. Movement is only requested during a frame, and the
 * next physics step hands the stored velocity to the body. An attack leaves its record in
 * lastAttack, which the hit test reads at the clip's hit frame and passes to each target. A blow
 * taken drops the pending calls and routines before it chooses between blocking, flinching and
 * falling. Most actions end in a scheduled Ready(), which brings the unit back to IDLE.
 */
#include "game/fighters/enemy_actions.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <string_view>

#include "engine/core/clock.hpp"
#include "engine/core/layers.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/reflection.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/trace.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/shape_renderer.hpp"

#include "game/fighters/camera_effects.hpp"
#include "game/fighters/enemy_ai.hpp"
#include "game/fighters/enemy_manager.hpp"
#include "game/fighters/ingame_gui_link.hpp"
#include "game/fighters/player_combat.hpp"
#include "game/fighters/player_movement.hpp"
#include "game/fighters/rotate_towards.hpp"
#include "game/fighters/sound_effects.hpp"
#include "game/fighters/ui_joystick.hpp"
#include "game/fighters/unit_animator.hpp"
#include "game/names/tags.hpp"

namespace sb::fighters {
namespace {

constexpr std::string_view kLog = "FIGHTERS";
constexpr float kGroundTolerance = 0.1f;   // the ground probe reaches this much less than half the capsule
constexpr float kCliffProbeLift = 0.3f;    // the cliff ray starts this far above the feet
constexpr float kCliffProbeLength = 1.0f;  // ground further down than this is a cliff
constexpr float kHitShake = 0.1f;
constexpr float kLandingShake = 0.3f;
constexpr float kSlowMotionDelay = 0.5f;
// Counts the opening grab too, so the blow that knocks down is the fourth after the hold.
constexpr int kGrabComboKnockDownHit = 5;
constexpr float kThrowFreezeSeconds = 2.0f;   // every enemy's AI waits this long after a throw
constexpr float kDroppedKnifeSeconds = 1.0f;  // a knife dropped on a knock-down lies this long
// Bounds the draws for a name, so a list made only of empty lines cannot loop for ever.
constexpr int kNamePicks = 100;

// A vector too short to have a direction gives zero instead of a division by almost nothing;
// callers then see no movement or leave the facing as it is.
glm::vec3 normalizedOrZero(const glm::vec3& v) {
    const float len = glm::length(v);
    return len > 1e-6f ? v / len : glm::vec3(0.0f);
}

bool isOneOf(const std::string& s, std::initializer_list<std::string_view> names) {
    return std::any_of(names.begin(), names.end(), [&s](std::string_view n) { return s == n; });
}

// Attacks the enemy never blocks: the grab combo and the magic kick.
bool isUnblockableTrigger(const std::string& trigger) {
    return isOneOf(trigger, {"GrabCombo", "GRABCOMBOGRAB", "GRABCOMBOHIT1", "GRABCOMBOHIT2",
                             "GRABCOMBOHIT3KNOCK", "MAGICKICK"});
}

}  // namespace

// Teaches the resource store to load .txt files as TextAsset, the type of the enemy name list. A
// file that cannot be read adds a load error and yields null rather than an empty text.
void registerTextAssetKind() {
    Resources::registerKind<TextAsset>(
        "texts", ".txt",
        [](Resources& store, const std::string& name, const std::string& file,
           std::vector<LoadError>& errors) -> std::shared_ptr<const void> {
            auto text = store.readText(file);
            if (!text) {
                errors.push_back(LoadError{file, "", "the text \"" + name + "\" was not found"});
                return nullptr;
            }
            return std::make_shared<const TextAsset>(TextAsset{std::move(*text)});
        });
}

// The op names matter beyond the data: schedule() asks for "Ready", "Enable_Enemies" and
// "Destroy_Weapon" by these strings, so a renamed op needs its calls renamed too. The interfaces
// listed at the end are what lookups such as the one in CheckForHit() find.
void EnemyActions::describe(TypeBuilder<EnemyActions>& t) {
    t.field("target", &EnemyActions::target)
        .field("animator", &EnemyActions::animator)
        .field("GFX", &EnemyActions::GFX)
        .field("rb", &EnemyActions::rb)
        .field("capsule", &EnemyActions::capsule)
        .field("AttackList", &EnemyActions::AttackList)
        .field("PickRandomAttack", &EnemyActions::PickRandomAttack)
        .field("hitZRange", &EnemyActions::hitZRange)
        .field("defendChance", &EnemyActions::defendChance)
        .field("hitRecoveryTime", &EnemyActions::hitRecoveryTime)
        .field("standUpTime", &EnemyActions::standUpTime)
        .field("canDefendDuringAttack", &EnemyActions::canDefendDuringAttack)
        .field("AttackPlayerAirborne", &EnemyActions::AttackPlayerAirborne)
        .field("AttackCounter", &EnemyActions::AttackCounter)
        .field("canHitEnemies", &EnemyActions::canHitEnemies)
        .field("canHitDestroyableObjects", &EnemyActions::canHitDestroyableObjects)
        .field("lastAttackTime", &EnemyActions::lastAttackTime)
        .field("pickARandomName", &EnemyActions::pickARandomName)
        .field("enemyNamesList", &EnemyActions::enemyNamesList)
        .field("enemyName", &EnemyActions::enemyName)
        .field("attackRangeDistance", &EnemyActions::attackRangeDistance)
        .field("closeRangeDistance", &EnemyActions::closeRangeDistance)
        .field("midRangeDistance", &EnemyActions::midRangeDistance)
        .field("farRangeDistance", &EnemyActions::farRangeDistance)
        .field("RangeMarging", &EnemyActions::RangeMarging)
        .field("walkSpeed", &EnemyActions::walkSpeed)
        .field("walkBackwardSpeed", &EnemyActions::walkBackwardSpeed)
        .field("sightDistance", &EnemyActions::sightDistance)
        .field("attackInterval", &EnemyActions::attackInterval)
        .field("rotationSpeed", &EnemyActions::rotationSpeed)
        .field("lookaheadDistance", &EnemyActions::lookaheadDistance)
        .field("ignoreCliffs", &EnemyActions::ignoreCliffs)
        .field("KnockdownTimeout", &EnemyActions::KnockdownTimeout)
        .field("KnockdownUpForce", &EnemyActions::KnockdownUpForce)
        .field("KnockbackForce", &EnemyActions::KnockbackForce)
        .field("HitLayerMask", &EnemyActions::HitLayerMask)
        .field("CollisionLayer", &EnemyActions::CollisionLayer)
        .field("randomizeValues", &EnemyActions::randomizeValues)
        .field("zSpreadMultiplier", &EnemyActions::zSpreadMultiplier)
        .field("range", &EnemyActions::range)
        .field("enemyTactic", &EnemyActions::enemyTactic)
        .field("enemyState", &EnemyActions::enemyState)
        .field("currentDirection", &EnemyActions::currentDirection)
        .field("targetSpotted", &EnemyActions::targetSpotted)
        .field("cliffSpotted", &EnemyActions::cliffSpotted)
        .field("wallspotted", &EnemyActions::wallspotted)
        .field("isGrounded", &EnemyActions::isGrounded)
        .field("isDead", &EnemyActions::isDead)
        .field("moveDirection", &EnemyActions::moveDirection)
        .field("distance", &EnemyActions::distance)
        .field("fixedVelocity", &EnemyActions::fixedVelocity)
        .field("updateVelocity", &EnemyActions::updateVelocity)
        .field("Picked_Item", &EnemyActions::Picked_Item)
        .field("ZSpread", &EnemyActions::ZSpread)
        .field("distanceToTarget", &EnemyActions::distanceToTarget)
        .field("ingameguiScript", &EnemyActions::ingameguiScript)
        .field("Joystick", &EnemyActions::Joystick)
        .field("EnemyHealthBar", &EnemyActions::EnemyHealthBar)
        .field("Hard_Knockdown", &EnemyActions::Hard_Knockdown)
        .field("Min_Distance_For_KnockDown", &EnemyActions::Min_Distance_For_KnockDown)
        .field("once", &EnemyActions::once)
        .field("count", &EnemyActions::count)
        .field("Allowed_Grab", &EnemyActions::Allowed_Grab)
        .field("Min_Distance_To_MoveBack", &EnemyActions::Min_Distance_To_MoveBack)
        .field("min_Move_Pos_Obj", &EnemyActions::min_Move_Pos_Obj)
        .field("hitKnockDownCount", &EnemyActions::hitKnockDownCount)
        .field("hitKnockDownResetTime", &EnemyActions::hitKnockDownResetTime)
        .field("LastHitTime", &EnemyActions::LastHitTime)
        .field("KnockDownHits", &EnemyActions::KnockDownHits)
        .op("Ready", &EnemyActions::Ready)
        .op("CheckForHit", &EnemyActions::CheckForHit)
        .op("Defend", &EnemyActions::Defend)
        .op("DestroyUnit", &EnemyActions::DestroyUnit)
        .op("Throw_Weapon", &EnemyActions::Throw_Weapon)
        .op("Leave_Item", &EnemyActions::Leave_Item)
        .op("Destroy_Weapon", &EnemyActions::Destroy_Weapon)
        .op("Enable_Enemies", &EnemyActions::Enable_Enemies)
        .op("Find_JoyStick", &EnemyActions::Find_JoyStick)
        .op("Destroy_CurrentWeapon", &EnemyActions::Destroy_CurrentWeapon)
        .implements<IDamagable<DamageObject>>()
        .implements<IEnemyHealthInfo>()
        .implements<IAnimatedFighter>();
}

float EnemyActions::now() const {
    return static_cast<float>(clock().gameTime);
}

float EnemyActions::physicsStep() const {
    return clock().physicsStep();
}

float EnemyActions::gravityY() const {
    return PhysicsWorld::of(world()).gravity().y;
}

void EnemyActions::setTrigger(const std::string& name) {
    if (UnitAnimator* a = animator.get()) a->SetAnimatorTrigger(name);
}

void EnemyActions::setBool(const std::string& name, bool value) {
    if (UnitAnimator* a = animator.get()) a->SetAnimatorBool(name, value);
}

void EnemyActions::setFloat(const std::string& name, float value) {
    if (UnitAnimator* a = animator.get()) a->SetAnimatorFloat(name, value);
}

// The bridge keeps its own copy of the facing, so a change of currentDirection has to be followed
// by this call before the model's side depends on it.
void EnemyActions::copyDirectionToAnimator() {
    if (UnitAnimator* a = animator.get()) a->currentDirection = currentDirection;
}

void EnemyActions::stopAnimatorRoutines() {
    if (UnitAnimator* a = animator.get()) a->stopAllRoutines();
}

// Holds the on-screen stick while the player has an enemy in a grab, and lets it go in the
// knock-down sequence. The stick may sit on the referenced object itself or below it.
void EnemyActions::setJoystickGrabFreeze(bool frozen) {
    SceneObject* stickObject = Joystick.get();
    if (!stickObject) return;
    UIJoystick* stick = stickObject->getComponent<UIJoystick>();
    if (!stick) stick = stickObject->getComponentInChildren<UIJoystick>(true);
    if (!stick) return;
    stick->Stop_JoyStick_During_Grab = frozen;
    // On release the stick is also told to go back to its start position.
    if (!frozen) stick->returnToStartPos = true;
}

// Puts this enemy at the grab point that its target carries. Transform and body are both moved, so
// neither keeps the old place.
void EnemyActions::moveToGrabPoint() {
    SceneObject* t = target.get();
    UnitState* state = t ? t->getComponent<UnitState>() : nullptr;
    SceneObject* point = state ? state->point_for_Grab.get() : nullptr;
    if (!point) return;
    transform().setPosition(point->transform().position());
    if (PhysicsBody* body = rb.get()) body->movePosition(point->transform().position());
}

// The capsule must be set: it is used without a test, so each caller checks it first. The half
// height comes from the bounds and thus includes the round ends; the segment call is made only for
// the radius.
glm::vec3 EnemyActions::capsuleCentre(float& radius, float& halfHeight) const {
    const CapsuleCollider* c = capsule.get();
    const Bounds b = c->bounds();
    glm::vec3 a, e;
    c->worldSegment(a, e, radius);
    halfHeight = b.extents.y;
    return b.center;
}

SceneObject* EnemyActions::enemyHealthBarObject() const {
    if (SceneObject* bar = EnemyHealthBar.get()) return bar;
    IIngameGui* gui = findIngameGui(world());
    return gui ? gui->enemyHealthBar() : nullptr;
}

void EnemyActions::SetRandomValues() {
    walkSpeed *= Random::range(0.8f, 1.2f);
    walkBackwardSpeed *= Random::range(0.8f, 1.2f);
    attackInterval *= Random::range(0.7f, 1.5f);
    KnockdownTimeout *= Random::range(0.7f, 1.5f);
    KnockdownUpForce *= Random::range(0.8f, 1.2f);
    KnockbackForce *= Random::range(0.7f, 1.5f);
}

// Fills the links the unit needs from the interface and the player. The target has to be known
// before its UnitState is asked for the object kept in min_Move_Pos_Obj.
void EnemyActions::OnStart() {
    if (IIngameGui* gui = findIngameGui(world())) {
        ingameguiScript = world().findWithTag(tags::ingamegui);
        EnemyHealthBar = gui->enemyHealthBar();
        Joystick = gui->joystickOuter();
    }
    if (pickARandomName) enemyName = GetRandomName();
    if (!target) target = world().findWithTag(tags::Player);
    if (SceneObject* t = target.get())
        if (UnitState* state = t->getComponent<UnitState>()) min_Move_Pos_Obj = state->move_Position;
    EnemyManager::getActiveEnemies();
    if (canDefendDuringAttack) defendableStates.add(UNITSTATE::ATTACK);
    // The mask is built afresh from the two flags, so a value loaded with the data does not
    // survive the start.
    HitLayerMask.value = Layers::mask({"Player"});
    if (canHitEnemies) HitLayerMask.value |= Layers::mask({"Enemy"});
    if (canHitDestroyableObjects) HitLayerMask.value |= Layers::mask({"DestroyableObject"});
}

// Applies a requested velocity once. With no new request the body keeps its own velocity, which is
// what lets a thrown unit fly its arc under physics alone.
void EnemyActions::OnFixedUpdate() {
    if (!updateVelocity) return;
    if (PhysicsBody* body = rb.get()) body->velocity = fixedVelocity;
    updateVelocity = false;
}

void EnemyActions::OnLateUpdate() {
    // Root motion moves the model; the root takes the move over so the body follows the animation.
    UnitAnimator* bridge = animator.get();
    if (!bridge) return;
    const Animator* controller = bridge->animator.get();
    if (!controller || !controller->applyRootMotion) return;
    Transform& model = bridge->transform();
    const glm::vec3 p = model.localPosition();
    if (p == glm::vec3(0.0f)) return;
    // The offset is cleared as it is handed over; left in place, it would be added to the root
    // again next frame.
    model.setLocalPosition(glm::vec3(0.0f));
    transform().translate(p * facingSign(currentDirection));
}

// Requests a walk on the ground plane. The stored velocity replaces the body's whole velocity, so
// the vertical part must be carried along with one step of gravity: falling at -1 with gravity -10
// and a step of 0.02 becomes -1.2. A zero vector therefore stops the walk but not a fall, while a
// state in NoMovementStates zeroes all three axes.
void EnemyActions::Move(const glm::vec3& vector, float speed) {
    if (NoMovementStates.contains(enemyState)) {
        fixedVelocity = glm::vec3(0.0f);
    } else {
        const float vy = rb ? rb->velocity.y : 0.0f;
        fixedVelocity = glm::vec3(vector.x * speed, vy + gravityY() * physicsStep(), vector.z * speed);
    }
    updateVelocity = true;
}

// Sets all three axes as given, with no look at the state and no gravity added, which the
// knock-down needs for its upward throw.
void EnemyActions::SetVelocity(const glm::vec3& velocity) {
    fixedVelocity = velocity;
    updateVelocity = true;
}

// The common end of attacks, flinches and getting up. It must also undo the knock-down flag that
// ATTACK() lent to a close-range attack, because that flag sits in the attack's own record and
// would otherwise stay for later uses.
void EnemyActions::Ready() {
    if (Hard_Knockdown) {
        if (DamageObject* attack = lastAttack.get()) attack->knockDown = false;
        Hard_Knockdown = false;
    }
    enemyState = UNITSTATE::IDLE;
    setTrigger("Idle");
    setFloat("MovementSpeed", 0.0f);
    Move(glm::vec3(0.0f), 0.0f);
}

void EnemyActions::LookAtTarget(SceneObject* _target) {
    if (!_target) return;
    // A target at a smaller x gives Right; an equal x gives Left.
    currentDirection =
        _target->transform().position().x < transform().position().x ? DIRECTION::Right : DIRECTION::Left;
    copyDirectionToAnimator();
    const glm::vec3 wanted(0.0f, 0.0f, facingSign(currentDirection));
    const glm::vec3 forward = normalizedOrZero(transform().forward());
    if (forward == glm::vec3(0.0f)) return;
    // Turns by at most rotationSpeed times the frame time, so the model swings round over several
    // frames, whereas TurnToDir() snaps at once.
    transform().lookAlong(rotateTowards(forward, wanted, rotationSpeed * clock().frameTime));
}

void EnemyActions::TurnToDir(DIRECTION dir) {
    transform().lookAlong(glm::vec3(0.0f, 0.0f, facingSign(dir)));
}

// Keeps the unit in a band before its target, using the distance field as it stands. With a range
// of 2 and a margin of 0.5 it approaches from 2 upwards, stands between 1.5 and 2, and backs off
// at 1.5 or less. An approach that finds its path blocked falls through to the standing case as
// long as the margin is positive.
void EnemyActions::WalkTo(float proximityRange, float movementMargin) {
    LookAtTarget(target.get());
    enemyState = UNITSTATE::WALK;
    SceneObject* t = target.get();
    if (!t) return;
    float z = ZSpread;
    // An engaging enemy gives up a sideways spread beyond its attack range, and a negative spread
    // becomes 0.
    if (enemyTactic == ENEMYTACTIC::ENGAGE) z = std::clamp(ZSpread, 0.0f, attackRangeDistance);
    const glm::vec3 goal = t->transform().position() - (transform().position() + glm::vec3(0.0f, 0.0f, z));
    // The animator gets the squared speed, so 3 units per second reads as 9, and backing off sends
    // it negated. It is the body's present speed: the move just requested has not reached the body
    // yet.
    const auto velocitySquared = [this] { return rb ? glm::dot(rb->velocity, rb->velocity) : 0.0f; };
    // Wall and cliff probes look along moveDirection, so that has to be set before this is called.
    // The chain stops at the first failure, leaving the later flags at their former values.
    const auto pathClear = [this] { return IsGrounded() && !WallSpotted() && !PitfallSpotted(); };

    if (distance >= proximityRange) {
        moveDirection = glm::vec3(goal.x, 0.0f, goal.z);
        if (pathClear()) {
            Move(normalizedOrZero(moveDirection), walkSpeed);
            setFloat("MovementSpeed", velocitySquared());
            return;
        }
    }
    if (distance > proximityRange - movementMargin) {
        Move(glm::vec3(0.0f), 0.0f);
        setFloat("MovementSpeed", 0.0f);
        return;
    }
    // Too close: back off along the street.
    moveDirection = glm::vec3(-goal.x, 0.0f, 0.0f);
    if (pathClear()) {
        Move(normalizedOrZero(moveDirection), walkBackwardSpeed);
        setFloat("MovementSpeed", -velocitySquared());
    } else {
        Move(glm::vec3(0.0f), 0.0f);
        setFloat("MovementSpeed", 0.0f);
    }
}

// Probes below the capsule's centre: with a half height of 1 the segment ends 0.9 under it,
// widened by the radius. Without a capsule the unit counts as off the ground, and WalkTo() then
// never finds a clear path.
bool EnemyActions::IsGrounded() {
    isGrounded = false;
    if (!capsule) return isGrounded;
    float radius = 0.0f, halfHeight = 0.0f;
    const glm::vec3 centre = capsuleCentre(radius, halfHeight);
    const glm::vec3 bottom = centre - glm::vec3(0.0f, halfHeight - kGroundTolerance, 0.0f);
    // Trigger volumes are neither ground nor walls.
    isGrounded = PhysicsWorld::of(world()).checkCapsule(centre, bottom, radius, CollisionLayer.value,
                                                        QueryTriggers::Skip);
    return isGrounded;
}

// Tests a sphere of the capsule's radius, shifted from its centre by lookaheadDistance along
// moveDirection. With no direction the test happens where the unit stands.
bool EnemyActions::WallSpotted() {
    wallspotted = false;
    if (!capsule) return wallspotted;
    float radius = 0.0f, halfHeight = 0.0f;
    const glm::vec3 centre =
        capsuleCentre(radius, halfHeight) + normalizedOrZero(moveDirection) * lookaheadDistance;
    wallspotted =
        PhysicsWorld::of(world()).checkSphere(centre, radius, CollisionLayer.value, QueryTriggers::Skip);
    return wallspotted;
}

bool EnemyActions::PitfallSpotted() {
    cliffSpotted = false;
    if (ignoreCliffs || !capsule) return cliffSpotted;
    float radius = 0.0f, halfHeight = 0.0f;
    capsuleCentre(radius, halfHeight);
    // Only the x share of the direction moves the probe. With radius 0.3 and a look-ahead of 1 it
    // is 1.3 away for a walk straight along x, and right under the unit for a walk along z.
    const float ahead = (radius + lookaheadDistance) * normalizedOrZero(moveDirection).x;
    const glm::vec3 origin = transform().position() + glm::vec3(ahead, kCliffProbeLift, 0.0f);
    RayHit hit;
    // The ray starts 0.3 above the root and is 1 long, so ground 0.6 below the root is found and
    // ground 0.8 below counts as a cliff.
    cliffSpotted = !PhysicsWorld::of(world()).raycast(origin, glm::vec3(0.0f, -1.0f, 0.0f), kCliffProbeLength,
                                                      hit, CollisionLayer.value, QueryTriggers::Skip);
    return cliffSpotted;
}

// Starts one attack from AttackList and schedules its end; the damage itself comes later, from
// CheckForHit(). A target in mid-jump may call the attack off before any state has changed, and an
// empty list just returns the unit to idle.
void EnemyActions::ATTACK() {
    SceneObject* t = target.get();
    if (!AttackPlayerAirborne && t)
        if (const PlayerMovement* movement = t->getComponent<PlayerMovement>();
            movement && movement->jumpInProgress)
            return;
    if (AttackList.empty()) {
        Ready();
        return;
    }
    enemyState = UNITSTATE::ATTACK;
    Move(glm::vec3(0.0f), 0.0f);
    LookAtTarget(t);
    // LookAtTarget() has just chosen the side but turned only part of the way, so the facing is
    // snapped before the blow.
    TurnToDir(currentDirection);
    const int n = static_cast<int>(AttackList.size());
    if (PickRandomAttack) AttackCounter = Random::range(0, n);
    // A counter set outside the list by the data is brought back to a valid index here.
    AttackCounter = std::clamp(AttackCounter, 0, n - 1);
    DamageObject& a = AttackList[static_cast<size_t>(AttackCounter)];
    // Within Min_Distance_For_KnockDown along x, an ordinary attack is turned into a knock-down
    // for this one use. Attacks that already knock down are left out; otherwise Ready() would
    // clear a flag that belongs to them.
    if (t && std::abs(t->transform().position().x - transform().position().x) < Min_Distance_For_KnockDown &&
        !a.knockDown) {
        a.knockDown = true;
        Hard_Knockdown = true;
    }
    setTrigger(a.animTrigger);
    lastAttack = AttackRef(a, *this);
    a.inflictor = &object();
    lastAttackTime = now();
    // In fixed order the counter wraps round: three attacks run 0, 1, 2 and then 0 again.
    if (!PickRandomAttack) AttackCounter = (AttackCounter + 1) % n;
    schedule("Ready", a.duration);
}

// Tests a box in front of the unit against the layers in HitLayerMask and strikes what can take
// damage. CollSize is a full edge, so a size of 1 gives half extents of 0.5 in x and y, while the
// depth comes from hitZRange. Without a current attack nothing is tested.
void EnemyActions::CheckForHit() {
    DamageObject* attack = lastAttack.get();
    if (!attack) return;
    const float dir = facingSign(currentDirection);
    const glm::vec3 centre =
        transform().position() + glm::vec3(attack->collDistance * dir, attack->collHeight, 0.0f);
    const glm::vec3 halfExtents(attack->CollSize * 0.5f, attack->CollSize * 0.5f, hitZRange * 0.5f);
    PhysicsWorld::of(world()).overlapBox(centre, halfExtents, overlaps_, HitLayerMask.value);
    // A target is hit once per test, however many of its colliders the box touches.
    for (size_t i = 0; i < overlaps_.size(); ++i) {
        SceneObject& hitObject = overlaps_[i]->object();
        const bool seen = std::any_of(overlaps_.begin(), overlaps_.begin() + static_cast<std::ptrdiff_t>(i),
                                      [&hitObject](Collider* c) { return &c->object() == &hitObject; });
        if (seen) continue;
        auto* damagable = hitObject.getInterface<IDamagable<DamageObject>>();
        // When enemies may hit each other, the box can touch the attacker's own collider, so the
        // unit leaves itself out.
        if (!damagable || damagable == static_cast<IDamagable<DamageObject>*>(this)) continue;
        damagable->Hit(*attack);
        // Hit() runs the target's code, so the handle is read again before the record is used for
        // the next target.
        attack = lastAttack.get();
        if (!attack) return;
    }
}

// Takes a blow in stages: the grab cases, the block, the hit count, effects and health, and last
// the reaction. The record is the attacker's own and is written to here, so a change to its
// knockDown flag is seen by whoever uses that record afterwards. States outside HitableStates
// ignore the blow entirely.
void EnemyActions::Hit(DamageObject& d) {
    if (!HitableStates.contains(enemyState)) return;
    const std::string& trigger = d.animTrigger;
    IIngameGui* gui = findIngameGui(world());

    // Taking hold does not end the method: the grab goes on to the block test, the effects and the
    // damage like any other blow.
    if (trigger == "GRABCOMBOGRAB" && !isDead) {
        setJoystickGrabFreeze(true);
        moveToGrabPoint();
        setEnableAI(false);
        setTrigger("Grabed");
        enemyState = UNITSTATE::GRABCOMBO;
    }
    if (trigger == "GrabCombo") {
        count += 1;
        // Written on every GrabCombo hit, so the flag is cleared for hits one to four and set for
        // the fifth.
        d.knockDown = count == kGrabComboKnockDownHit;
        if (!once) {
            // The first grab-combo hit only takes hold of the enemy.
            if (gui) gui->Remove_Ui_Buttons();
            once = true;
            moveToGrabPoint();
            setEnableAI(false);
            setTrigger("Grabed");
            return;
        }
    }

    // Everything still pending has to go first, or an older Ready() could cut the new reaction
    // short.
    cancelOwnScheduled();
    stopAllRoutines();
    stopAnimatorRoutines();
    Move(glm::vec3(0.0f), 0.0f);
    lastAttackTime = now();

    // The draw is a whole number from 0 to 99, so a defendChance of 30 blocks on 0 to 29 and 0
    // never blocks. A blocked blow leaves before the hit count, the effects and the health.
    if (!d.DefenceOverride && !isUnblockableTrigger(trigger) && defendableStates.contains(enemyState) &&
        static_cast<float>(Random::range(0, 100)) < defendChance) {
        Defend();
        return;
    }

    UpdateHitCounter();
    LastHitTime = now();
    // Any one of three causes fells the unit: enough hits in a row, being struck off the ground,
    // or an attack that knocks down by itself. A unit already in KNOCKDOWN does not get the flag
    // added.
    if ((hitKnockDownCount >= KnockDownHits || !IsGrounded() || d.knockDown) &&
        enemyState != UNITSTATE::KNOCKDOWN) {
        hitKnockDownCount = 0;
        d.knockDown = true;  // stays on the shared record
    }

    const glm::vec3 own = transform().position();
    SceneObject* attacker = d.inflictor.get();
    if (!d.hitSFX.empty()) SoundEffects::PlaySFXAtPosition(d.hitSFX, own);
    // A running kick shows a second effect at the attacker's knee, besides the usual one on the
    // enemy.
    if (trigger == "RunningKick" && attacker)
        if (PlayerCombat* combat = attacker->getComponent<PlayerCombat>())
            if (SceneObject* knee = combat->Knee_Point.get())
                ShowHitEffectAtPosition(knee->transform().position(), d);
    // collHeight is measured from the attacker's root, so the effect takes the attacker's height
    // and the enemy's x and z.
    const float attackerY = attacker ? attacker->transform().position().y : own.y;
    ShowHitEffectAtPosition(glm::vec3(own.x, attackerY + d.collHeight, own.z), d);
    CameraEffects::shake(world(), kHitShake);
    if (d.slowMotionEffect) CameraEffects::startSlowMotion(world(), kSlowMotionDelay);
    if (Trace::on()) Trace::write("hit", object().name(), trigger, d.damage);
    if (OnHitTaken.hasSubscribers()) OnHitTaken.raise(object(), d);

    if (HealthSystem* health = getComponent<HealthSystem>()) {
        health->SubstractHealth(d.damage);
        // Leaving here keeps a flinch or a fall from starting on a unit with no health left. A
        // unit without a HealthSystem always goes on to the reaction.
        if (health->CurrentHp == 0) return;  // "Death" has arrived by now
    }

    if (attacker) TurnToDir(attacker->transform().position().x <= own.x ? DIRECTION::Right : DIRECTION::Left);

    if (d.knockDown) {
        if (Picked_Item) Leave_Item();
        CameraEffects::startKnockdownShake(world());
        // The grab combo's knock-down ends a hold the opening grab began, and nothing else would
        // bring back the buttons that grab hid before this enemy dies.
        if ((trigger == "GrabCombo" || trigger == "GRABCOMBOHIT3KNOCK") && gui) gui->Make_Ui_Buttons_True();
        // Stays false until the knock-down sequence has the unit stand up.
        if (trigger == "GRABCOMBOHIT3KNOCK") Allowed_Grab = false;
        // A grab may have switched the AI off, so the fall switches it on again.
        setEnableAI(true);
        // The attacker goes along as a Ref because the sequence reads it only after its first
        // wait, when the object may be gone.
        startRoutine("KnockDownSequence", KnockDownSequence(d.inflictor));
    } else if (!isOneOf(trigger, {"GrabCombo", "GRABCOMBOGRAB", "GRABCOMBOHIT1", "GRABCOMBOHIT2"})) {
        // The upper end is left out, so the trigger is "Hit1" or "Hit2".
        setTrigger("Hit" + std::to_string(Random::range(1, 3)));
        enemyState = UNITSTATE::HIT;
        LookAtTarget(attacker);
        if (UnitAnimator* bridge = animator.get()) bridge->AddForce(-KnockbackForce);
        // A struck enemy that was not engaging is reported to the manager as aggressive; a unit
        // that is not an EnemyAI is passed over.
        if (enemyTactic != ENEMYTACTIC::ENGAGE)
            if (auto* self = dynamic_cast<EnemyAI*>(this)) EnemyManager::setAgressive(*self);
        schedule("Ready", hitRecoveryTime);
    } else if (isOneOf(trigger, {"GRABCOMBOHIT1", "GRABCOMBOHIT2"}) && !isDead) {
        // Blows within the hold keep the AI off and schedule no Ready(), so the enemy does not
        // walk away between them.
        setEnableAI(false);
        setTrigger("GRABHIT");
    }
}

void EnemyActions::ShowHitEffectAtPosition(const glm::vec3& pos, const DamageObject& d) {
    const bool white = d.animTrigger == "MAGICKICK" || d.animTrigger == "RunningKick";
    world().instantiate(white ? "hit-white-1" : "hit-red-1", pos);
}

// Counts hits that follow each other closely. With a reset time of 1.5, hits at 0, 1 and 2 seconds
// count 1, 2, 3, and the next at 4 starts again at 1; a gap of exactly the reset time also starts
// again.
void EnemyActions::UpdateHitCounter() {
    if (now() - LastHitTime < hitKnockDownResetTime)
        hitKnockDownCount += 1;
    else
        hitKnockDownCount = 1;
    LastHitTime = now();
}

// Enters the block without scheduling a Ready(), so the state lasts until other code changes it.
void EnemyActions::Defend() {
    enemyState = UNITSTATE::DEFEND;
    if (UnitAnimator* bridge = animator.get()) bridge->ShowDefendEffect();
    setTrigger("Defend");
    SoundEffects::PlaySFXAtPosition("DefendHit", transform().position());
    copyDirectionToAnimator();
}

// Plays the whole fall across many physics steps: throw, flight, landing, slide, lying and
// standing up. The body can vanish during a wait, so rb is tested again in each later phase. A
// blow that gets past the first tests of Hit() stops the routine wherever it is.
Routine EnemyActions::KnockDownSequence(Ref<SceneObject> inflictor) {
    enemyState = UNITSTATE::KNOCKDOWN;
    co_await nextPhysicsStep();
    setJoystickGrabFreeze(false);

    const SceneObject* by = inflictor.get();
    // With no attacker left the unit faces Left, as it does when the attacker stands at a larger
    // x.
    const DIRECTION d =
        !by || transform().position().x < by->transform().position().x ? DIRECTION::Left : DIRECTION::Right;
    currentDirection = d;
    copyDirectionToAnimator();
    TurnToDir(d);
    setTrigger("KnockDown_Up");

    // Thrown up and back; a unit without a body cannot fly, so it goes straight to the landing.
    if (rb) {
        // The throw is requested again each step until the ground probe loses the floor; the arc
        // is then left to physics. Both forces act as speeds: 5 upwards with gravity -10 reaches
        // the top after half a second.
        while (IsGrounded()) {
            SetVelocity(glm::vec3(-facingSign(d) * KnockbackForce, KnockdownUpForce, 0.0f));
            co_await nextPhysicsStep();
        }
        while (rb && rb->velocity.y >= 0.0f) co_await nextPhysicsStep();
        setTrigger("KnockDown_Down");
        while (rb && !IsGrounded()) co_await nextPhysicsStep();
    }

    setTrigger("KnockDown_End");
    SoundEffects::PlaySFXAtPosition("Drop", transform().position());
    setFloat("MovementSpeed", 0.0f);
    if (UnitAnimator* bridge = animator.get()) bridge->ShowDustEffectLand();
    enemyState = UNITSTATE::KNOCKDOWNGROUNDED;
    Move(glm::vec3(0.0f), 0.0f);
    CameraEffects::shake(world(), kLandingShake);
    if (UnitAnimator* bridge = animator.get()) bridge->ShowDustEffectLand();
    // The grab is over, so the next GrabCombo hit takes hold afresh and counts from 1.
    once = false;
    count = 0;

    // Slides out over half a second.
    const glm::vec3 u = rb ? rb->velocity : glm::vec3(0.0f);
    // A step of 0.02 adds 0.04 to t, so the slide lasts about 25 steps, with half the sideways
    // speed left at t = 0.5. The vertical speed is read anew each step, so blending does not hold
    // the unit in the air.
    for (float t = 0.0f; t < 1.0f && rb; t += physicsStep() * 2.0f) {
        const float vy = rb->velocity.y;
        SetVelocity(
            glm::mix(glm::vec3(u.x, vy + gravityY() * physicsStep(), u.z), glm::vec3(0.0f, vy, 0.0f), t));
        co_await nextPhysicsStep();
    }
    Move(glm::vec3(0.0f), 0.0f);
    co_await seconds(KnockdownTimeout);

    setTrigger("StandUp");
    Allowed_Grab = true;
    co_await seconds(standUpTime);
    enemyState = UNITSTATE::STANDUP;
    // The routine ends in STANDUP and leaves the return to IDLE to the scheduled call.
    schedule("Ready", standUpTime);
}

// A blow on a unit lying down: the pending Ready() is dropped and the wait on the ground starts
// over for the full KnockdownTimeout. Death is tested after the wait because it can come during
// it.
Routine EnemyActions::GroundHit() {
    cancelOwnScheduled();
    SoundEffects::PlaySFXAtPosition("EnemyGroundPunchHit", transform().position());
    setTrigger("GroundHit");
    co_await seconds(KnockdownTimeout);
    // A dead enemy stays down.
    if (isDead) co_return;
    setTrigger("StandUp");
    schedule("Ready", standUpTime);
}

void EnemyActions::DestroyUnit() {
    OnUnitDestroy.raise(object());
}

// Stops the AI of every enemy, this one included, for two seconds and throws the weapon if one is
// held. The weapon's own record becomes lastAttack, so the hit test and Ready() treat the throw
// like any attack.
void EnemyActions::Throw_Weapon() {
    std::vector<SceneObject*> enemies;
    world().findAllWithTag(tags::Enemy, enemies);
    for (SceneObject* e : enemies)
        if (auto* actions = e->getComponent<EnemyActions>()) actions->setEnableAI(false);
    TurnToDir(currentDirection);
    lastAttackTime = now();
    auto* self = dynamic_cast<EnemyAI*>(this);
    if (Weapon* weapon = self ? self->currentWeapon : nullptr) {
        DamageObject& attack = weapon->damageObject;
        attack.inflictor = &object();
        lastAttack = AttackRef(attack, *this);
        if (!attack.animTrigger.empty()) setTrigger(attack.animTrigger);
        if (!weapon->useSound.empty())
            SoundEffects::PlaySFXAtPosition(weapon->useSound, transform().position());
        schedule("Ready", attack.duration);
        if (weapon->degenerateType == DEGENERATETYPE::DEGENERATEONUSE) {
            weapon->useWeapon();
            // Tested after this use was counted; the empty weapon stays until the attack's
            // duration has passed.
            if (weapon->timesToUse == 0)
                startRoutine("destroyCurrentWeapon", destroyCurrentWeapon(attack.duration));
        }
    }
    schedule("Enable_Enemies", kThrowFreezeSeconds);
    // The deadline is kept beside the scheduled call so that cancelOwnScheduled() and onDestroy()
    // know the freeze is still owed.
    enemiesFreeUntil_ = now() + kThrowFreezeSeconds;
}

// Removes the model in the hand and then the weapon behind it. The pointer and Picked_Item are
// cleared last, so the sound and BreakWeapon() can still use the weapon.
Routine EnemyActions::destroyCurrentWeapon(float delay) {
    co_await realSeconds(delay);
    auto* self = dynamic_cast<EnemyAI*>(this);
    Weapon* weapon = self ? self->currentWeapon : nullptr;
    if (weapon && weapon->degenerateType == DEGENERATETYPE::DEGENERATEONUSE && !weapon->breakSound.empty())
        SoundEffects::PlaySFXAtPosition(weapon->breakSound, transform().position());
    if (SceneObject* hand = handWeaponModel()) world().destroy(*hand);
    if (weapon) weapon->BreakWeapon();
    if (self) self->currentWeapon = nullptr;
    Picked_Item = false;
}

// Drops a knife when the unit is knocked down; a hand without the Hand_Knife tag is left as it is.
// The first child gets the collider and body it lacks, then the hand model is detached so that it
// no longer follows the fighter.
void EnemyActions::Leave_Item() {
    SceneObject* hand = handWeaponModel();
    if (!hand || !hand->compareTag(tags::Hand_Knife)) return;
    if (hand->childCount() > 0) {
        SceneObject& item = hand->child(0);
        if (!item.getComponent<ConvexCollider>()) {
            // The hull of the drawn knife: without points a hull is a one-unit cube, which would
            // land among the fighters as a crate.
            auto* hull = item.addComponent<ConvexCollider>();
            if (const auto* model = item.getComponent<ShapeRenderer>()) {
                std::vector<glm::vec3> corners;
                // The three low bits of i choose the sign on each axis: 5 is binary 101 and gives
                // (+, -, +), so the loop visits all eight corners of the drawn box.
                for (int i = 0; i < 8; ++i)
                    corners.push_back(model->offset + 0.5f * model->size *
                                                          glm::vec3(i & 1 ? 1.0f : -1.0f,
                                                                    i & 2 ? 1.0f : -1.0f,
                                                                    i & 4 ? 1.0f : -1.0f));
                hull->setPoints(std::move(corners));
            }
        }
        if (!item.getComponent<PhysicsBody>()) item.addComponent<PhysicsBody>();
    }
    Picked_Item = false;
    hand->setParent(nullptr);
    schedule("Destroy_Weapon", kDroppedKnifeSeconds);
    droppedKnifeGoesAt_ = now() + kDroppedKnifeSeconds;
}

void EnemyActions::Destroy_Weapon() {
    // Cleared first, since a negative deadline means no knife is waiting and onDestroy() must not
    // repeat the removal.
    droppedKnifeGoesAt_ = -1.0f;
    if (SceneObject* hand = handWeaponModel()) world().destroy(*hand);
}

// Drops every scheduled call but puts back the two that outlast a reaction, each with the time it
// had left. A throw at 10 seconds frees the enemies at 12, so a hit at 11.5 schedules that call
// again with 0.5; an overdue one runs with no delay.
void EnemyActions::cancelOwnScheduled() {
    cancelScheduled();
    const float t = now();
    if (enemiesFreeUntil_ >= 0.0f) schedule("Enable_Enemies", std::max(0.0f, enemiesFreeUntil_ - t));
    if (droppedKnifeGoesAt_ >= 0.0f) schedule("Destroy_Weapon", std::max(0.0f, droppedKnifeGoesAt_ - t));
}

void EnemyActions::onDestroy() {
    // A thrower cleared away before its freeze ran out (a dead one throws what it still holds) lets
    // the others go at once, and a knife it dropped goes with it.
    if (enemiesFreeUntil_ >= 0.0f) Enable_Enemies();
    if (droppedKnifeGoesAt_ >= 0.0f) Destroy_Weapon();
}

void EnemyActions::Enable_Enemies() {
    enemiesFreeUntil_ = -1.0f;
    std::vector<SceneObject*> enemies;
    world().findAllWithTag(tags::Enemy, enemies);
    for (SceneObject* e : enemies)
        if (auto* actions = e->getComponent<EnemyActions>()) actions->setEnableAI(true);
}

// Cuts the list at line ends and draws until it meets a name that is not empty. Windows line ends
// leave an empty piece, so "A\r\nB" gives "A", "" and "B". The pieces only view the asset's text,
// so the chosen one is copied into the result.
std::string EnemyActions::GetRandomName() {
    const TextAsset* list = enemyNamesList.get();
    if (!list || list->text.empty()) {
        Log::info(kLog,
                  "no list of names was found, please create 'EnemyNames.txt' that contains a list of enemy "
                  "names and put it in the 'Resources' folder.");
        return "";
    }
    std::vector<std::string_view> names;
    std::string_view text = list->text;
    size_t start = 0;
    // Running one past the last character adds a final line without a line end, and means names
    // has at least one entry for the draw.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\n' || text[i] == '\r') {
            names.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    for (int pick = 0; pick < kNamePicks; ++pick) {
        const std::string_view name =
            names[static_cast<size_t>(Random::range(0, static_cast<int>(names.size())))];
        if (!name.empty()) return std::string(name);
    }
    return "";
}

}  // namespace sb::fighters
