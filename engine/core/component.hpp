// A behaviour attached to a scene object. Override only the hooks you need: a component type that
// does not override onFrame, onPhysicsStep or onAfterFrame costs nothing per frame.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/ref.hpp"
#include "engine/core/reflection.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/value.hpp"

namespace sb {

class Collider;
struct Contact;
class SceneObject;
class Transform;
class World;
struct Clock;

// Which of the per-frame hooks a class overrides: a hook a class inherits unchanged from Component
// still has Component's type.
template <class Frame, class PhysicsStep, class AfterFrame, class FirstFrame>
constexpr PhaseMask phaseMaskOf() {
    using Hook = void (Component::*)();
    PhaseMask m = 0;
    if (!std::is_same_v<Frame, Hook>) m |= kPhaseFrame;
    if (!std::is_same_v<PhysicsStep, Hook>) m |= kPhasePhysicsStep;
    if (!std::is_same_v<AfterFrame, Hook>) m |= kPhaseAfterFrame;
    if (!std::is_same_v<FirstFrame, Hook>) m |= kPhaseFirstFrame;
    return m;
}

class Component : public Object {
  public:
    using Super = void;
    static constexpr std::string_view kTypeName = "Component";
    static PhaseMask phaseMaskOfType() { return 0; }

    ~Component() override;
    virtual const TypeInfo& type() const;

    SceneObject& object() const { return *object_; }
    Transform& transform() const;
    const std::string& name() const;
    World& world() const;
    const Clock& clock() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, in a running scene.
    bool isLive() const { return live_; }
    bool isDestroyPending() const { return destroyPending_; }

    // Lifecycle hooks, called by the World.
    virtual void onCreate() {}      // once, the first time its object is active in a running scene
    virtual void onActivate() {}    // each time it becomes live
    virtual void onFirstFrame() {}  // once, before its first onFrame
    virtual void onFrame() {}
    virtual void onPhysicsStep() {}  // every 0.02 s of game time
    virtual void onAfterFrame() {}
    virtual void onDeactivate() {}  // each time it stops being live
    virtual void onDestroy() {}     // once, if onCreate ran
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onCollisionEnter(const Contact&) {}
    // Adds state beyond the reflected fields to a state dump (used for determinism checks).
    virtual void writeState(nlohmann::json&) const {}

    // Scheduled calls of this component's own operations, in game time.
    void schedule(std::string_view op, float seconds, Value arg = {});
    void scheduleRepeating(std::string_view op, float delay, float interval);
    void cancelScheduled();
    void cancelScheduled(std::string_view op);
    bool isScheduled(std::string_view op) const;

    // Timed routines, stopped when the object is deactivated and destroyed with the component.
    void startRoutine(Routine routine);
    void startRoutine(std::string_view name, Routine routine);
    void stopRoutine(std::string_view name);
    void stopAllRoutines();
    bool isRoutineRunning(std::string_view name) const;

    template <class T>
    T* getComponent() const;

  protected:
    Component() = default;

  private:
    friend class SceneObject;
    friend class World;
    friend class ObjectBuilder;

    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool live_ = false;
    bool firstFrameDone_ = false;
    bool destroyPending_ = false;
    int32_t phaseSlot_[3] = {-1, -1, -1};  // index in the World's frame, physics-step, after-frame lists
    int32_t firstFrameSlot_ = -1;
};

}  // namespace sb

// Every component header can describe its type and be looked up by it.
#include "engine/core/type_builder.hpp"  // IWYU pragma: export
