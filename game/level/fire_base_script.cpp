/*
 * Takes a fire effect through starting, burning and stopping, then destroys it. onFirstFrame()
 * plays the sound, pushes nearby bodies and starts the particles; onFrame() advances the phase
 * clocks and calls Stop() when Duration has run out; Stop() launches the cleanUp() routine, which
 * strikes the enemies and removes the object. Starting and Stopping hold the phase, and with
 * neither set the fire is burning. onCreate() sets Starting, without which onFrame() would skip
 * the start phase.
 */
#include "game/level/fire_base_script.hpp"

#include <algorithm>

#include "engine/core/layers.hpp"
#include "engine/core/log.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_body.hpp"
#include "engine/physics/physics_world.hpp"

#include "game/level/collision_handler.hpp"
#include "game/level/fire_collision_forward_script.hpp"
#include "game/level/fire_damage.hpp"
#include "game/names/tags.hpp"

namespace sb::level {

namespace {

constexpr const char* kModule = "LEVEL";

constexpr const char* kFireLayer = "FireLayer";

constexpr float kCleanUpExtraSeconds = 2.0f;

// Appends the emitters of root itself, then those of its children at any depth, so the whole
// effect starts and stops together.
void collectEmitters(SceneObject& root, std::vector<ParticleEmitter*>& out) {
    for (ParticleEmitter* e : root.getComponents<ParticleEmitter>()) out.push_back(e);
    for (size_t i = 0; i < root.childCount(); ++i) collectEmitters(root.child(i), out);
}

}  // namespace

void FireBaseScript::describe(TypeBuilder<FireBaseScript>& t) {
    t.field("AudioSource", &FireBaseScript::AudioSource)
        .field("StartTime", &FireBaseScript::StartTime)
        .field("StopTime", &FireBaseScript::StopTime)
        .field("Duration", &FireBaseScript::Duration)
        .field("ForceAmount", &FireBaseScript::ForceAmount)
        .field("ForceRadius", &FireBaseScript::ForceRadius)
        .field("IsProjectile", &FireBaseScript::IsProjectile)
        .field("ManualParticleSystems", &FireBaseScript::ManualParticleSystems)
        .field("startTimeMultiplier", &FireBaseScript::startTimeMultiplier)
        .field("startTimeIncrement", &FireBaseScript::startTimeIncrement)
        .field("stopTimeMultiplier", &FireBaseScript::stopTimeMultiplier)
        .field("stopTimeIncrement", &FireBaseScript::stopTimeIncrement)
        .field("Starting", &FireBaseScript::Starting)
        .field("StartPercent", &FireBaseScript::StartPercent)
        .field("Stopping", &FireBaseScript::Stopping)
        .field("StopPercent", &FireBaseScript::StopPercent)
        .op("Stop", &FireBaseScript::Stop);
}

void FireBaseScript::onCreate() {
    Starting = true;
    const int layer = Layers::index(kFireLayer);
    if (layer < 0)
        Log::warning(kModule,
                     "no layer is named \"FireLayer\" (content/settings/layers.json); fire effects "
                     "collide with each other");
    else
        PhysicsWorld::of(world()).ignoreLayerCollision(layer, layer);
}

bool FireBaseScript::isManual(const ParticleEmitter& emitter) const {
    return std::any_of(ManualParticleSystems.begin(), ManualParticleSystems.end(),
                       [&](const Ref<ParticleEmitter>& m) { return m.get() == &emitter; });
}

void FireBaseScript::pushBodiesAway() {
    // Both values default to 0, so an effect pushes nothing unless its data sets the two of them.
    if (ForceRadius <= 0.0f || ForceAmount <= 0.0f) return;
    const glm::vec3 origin = transform().position();
    std::vector<Collider*> hits;
    PhysicsWorld::of(world()).overlapSphere(origin, ForceRadius, hits);
    for (Collider* c : hits)
        if (PhysicsBody* body = c->attachedBody()) body->addExplosionForce(ForceAmount, origin, ForceRadius);
}

void FireBaseScript::onFirstFrame() {
    if (AudioSource) AudioSource->play();
    // A phase of no length is over at once rather than dividing by zero.
    stopTimeMultiplier = StopTime > 0.0f ? 1.0f / StopTime : 0.0f;
    // A StartTime of 0 makes the multiplier 0, but it is then never used: the first onFrame()
    // already finds the increment at or past StartTime.
    startTimeMultiplier = StartTime > 0.0f ? 1.0f / StartTime : 0.0f;
    pushBodiesAway();
    std::vector<ParticleEmitter*> emitters;
    collectEmitters(object(), emitters);
    // Manual emitters are skipped only here; Stop() stops them along with the others.
    for (ParticleEmitter* e : emitters)
        if (!isManual(*e)) e->Play();
    // This class is no ICollisionHandler itself; the cast finds out at run time whether a derived
    // effect is one, and only then does the forwarder get a handler.
    if (auto* handler = dynamic_cast<ICollisionHandler*>(this))
        if (auto* forward = object().getComponentInChildren<FireCollisionForwardScript>(true))
            forward->CollisionHandler = handler;
}

void FireBaseScript::onFrame() {
    const float dt = clock().frameTime;
    // The start phase uses up Duration too: with StartTime 1 and Duration 2 about 1 s of plain
    // burning remains. If StartTime is the longer one, Stop() waits for the start phase to end,
    // because Duration is tested last.
    Duration -= dt;
    if (Stopping) {
        stopTimeIncrement += dt;
        // Beyond StopTime the percentage keeps its last value, just short of 1, while the clean-up
        // waits out its extra seconds.
        if (stopTimeIncrement < StopTime) StopPercent = stopTimeIncrement * stopTimeMultiplier;
    } else if (Starting) {
        startTimeIncrement += dt;
        if (startTimeIncrement >= StartTime)
            Starting = false;
        else
            StartPercent = startTimeIncrement * startTimeMultiplier;
    } else if (Duration <= 0.0f) {
        Stop();
    }
}

void FireBaseScript::Stop() {
    // Without this guard a repeated call would start a second clean-up and strike the enemies
    // again.
    if (Stopping) return;
    Stopping = true;
    std::vector<ParticleEmitter*> emitters;
    collectEmitters(object(), emitters);
    for (ParticleEmitter* e : emitters) e->Stop();
    startRoutine("CleanupEverythingCoRoutine", cleanUp());
}

Routine FireBaseScript::cleanUp() {
    // Enemies that already died carry the tag "dead" and are not struck again.
    for (SceneObject* enemy : world().findAllWithTag(tags::Enemy)) strikeEnemy(*enemy);
    // The blows fall before this wait, not when the object vanishes. With the default StopTime of
    // 3 s the wait is 5 s.
    co_await seconds(StopTime + kCleanUpExtraSeconds);
    world().destroy(object());
}

}  // namespace sb::level
