// The World: the running game. It owns the scenes, the clock, the routines, the scheduled calls and
// the engine systems, runs one frame in a fixed order, and answers lookups.
//
// One frame:
//  1. scene manager: activate a finished background load that may activate (or a queued load)
//  2. input (systems' processInput)
//  3. physics steps: for each whole 0.02 s of accumulated game time, onPhysicsStep on every component,
//     then the systems' physics step and contact delivery, then routines waiting for the step
//  4. onFirstFrame for components that have not had it, then onFrame for all
//  5. scheduled calls that are due
//  6. routines waiting for the next frame, game seconds, real seconds or a predicate
//  7. onAfterFrame
//  8. render (systems' render)
//  9. end of frame: routines waiting for it, deferred destruction, systems' endFrame (preference flush)
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/clock.hpp"
#include "engine/core/message.hpp"
#include "engine/core/names.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/routine_runner.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/scheduled_calls.hpp"
#include "engine/core/tag.hpp"
#include "engine/core/value.hpp"

namespace sb {

class SceneManager;
struct TemplateDef;
struct ObjectDef;

// An engine module that takes part in the frame (physics, input, rendering, preference store).
class WorldSystem {
  public:
    virtual ~WorldSystem() = default;
    virtual void processInput() {}
    virtual void stepPhysics(float /*step*/) {}
    virtual void deliverPhysicsEvents() {}
    virtual void render() {}
    virtual void endFrame() {}
};

struct WorldOptions {
    std::filesystem::path contentRoot;  // empty: the project's content folder
    uint64_t seed = 1;
};

class World {
  public:
    explicit World(WorldOptions options = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The World being run; there is one at a time.
    static World& current();
    static bool exists();

    // Runs one frame of the given real duration.
    void frame(double realSeconds);
    const Clock& clock() const { return clock_; }
    void setTimeScale(float scale);
    float timeScale() const { return clock_.timeScale; }

    Resources& resources() { return resources_; }
    SceneManager& scenes() { return *scenes_; }
    RoutineRunner& routines() { return routines_; }
    ScheduledCalls& scheduledCalls() { return scheduled_; }
    Scene& activeScene() { return *active_; }
    Scene& persistentScene() { return *persistent_; }

    // A new empty object in the active scene (or under a parent), active at once.
    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
    // An object from a template, placed at a world position and rotation, optionally as a child.
    SceneObject* instantiate(std::string_view templateName, const glm::vec3& position = glm::vec3(0.0f),
                             const glm::quat& rotation = glm::quat(1, 0, 0, 0),
                             SceneObject* parent = nullptr);
    SceneObject* instantiate(const TemplateDef& tpl, const glm::vec3& position, const glm::quat& rotation,
                             SceneObject* parent = nullptr);
    // Destroys at the end of the frame; lookups skip the object at once, handles read null after.
    void destroy(SceneObject& object);
    void destroy(Component& component);
    // Destroys the object once `gameSeconds` of game time have passed (at that frame's end).
    void destroyAfter(SceneObject& object, double gameSeconds);
    // Moves a root object to the persistent scene, which survives scene loads.
    void keepAcrossLoads(SceneObject& object);

    // Lookups over the running and persistent scenes. Objects pending destruction are skipped.
    SceneObject* findWithTag(Tag tag) const;  // the first active one
    void findAllWithTag(Tag tag, std::vector<SceneObject*>& out) const;
    std::vector<SceneObject*> findAllWithTag(Tag tag) const;
    // An active object by name, or by path "Root/Child/Leaf".
    SceneObject* find(std::string_view nameOrPath) const;
    Component* findObjectOfType(const TypeInfo& type) const;
    std::vector<Component*> findObjectsOfType(const TypeInfo& type) const;
    template <class T>
    T* findObjectOfType() const {
        return static_cast<T*>(findObjectOfType(typeOf<T>()));
    }
    template <class T>
    std::vector<T*> findObjectsOfType() const {
        std::vector<T*> out;
        for (Component* c : findObjectsOfType(typeOf<T>())) out.push_back(static_cast<T*>(c));
        return out;
    }

    // Named messages: the operation of that name on every component of the object that has it.
    // Code sends declared messages (below); a name from content goes through these.
    void send(SceneObject& object, Name message, const Value& arg = {},
              SendMode mode = SendMode::ReceiverRequired);
    // The same on the object and each of its parents.
    void sendUpwards(SceneObject& object, Name message, const Value& arg = {},
                     SendMode mode = SendMode::ReceiverRequired);
    // A declared message, with its argument when it takes one.
    void send(SceneObject& object, const Message<>& message) {
        send(object, message.name(), {}, message.mode());
    }
    template <class A, class T>
    requires MessageArgumentFor<T, A>
    void send(SceneObject& object, const Message<A>& message, T&& arg) {
        send(object, message.name(), messageValue<A>(std::forward<T>(arg)), message.mode());
    }
    void sendUpwards(SceneObject& object, const Message<>& message) {
        sendUpwards(object, message.name(), {}, message.mode());
    }
    template <class A, class T>
    requires MessageArgumentFor<T, A>
    void sendUpwards(SceneObject& object, const Message<A>& message, T&& arg) {
        sendUpwards(object, message.name(), messageValue<A>(std::forward<T>(arg)), message.mode());
    }

    // Engine systems, one per type, created on first use and owned by the World.
    template <class T>
    T& system() {
        auto it = systems_.find(std::type_index(typeid(T)));
        if (it != systems_.end()) return static_cast<T&>(*it->second);
        auto owned = std::make_unique<T>(*this);
        T& ref = *owned;
        systemOrder_.push_back(owned.get());
        systems_.emplace(std::type_index(typeid(T)), std::move(owned));
        return ref;
    }
    template <class T>
    T* findSystem() const {
        auto it = systems_.find(std::type_index(typeid(T)));
        return it == systems_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    // Services the host provides (HTTP, image decoding, text shaping, sound output, ...; the host's
    // set is engine/host/host_services.hpp): at most one object per interface type, shared by the
    // systems that use it. A system reads its services once, when it starts, so a host provides them
    // before the first frame; providing one that a system has already read is an error (logged).
    template <class Service>
    void provideService(std::shared_ptr<Service> service) {
        provideServiceSlot(std::type_index(typeid(Service)), std::move(service), typeid(Service).name());
    }
    // The provided service, or null: the reader then uses its documented default.
    template <class Service>
    std::shared_ptr<Service> service() {
        return std::static_pointer_cast<Service>(readServiceSlot(std::type_index(typeid(Service))));
    }
    // The provided service, or the reader's default made by `makeDefault` when none is.
    template <class Service, class MakeDefault>
    std::shared_ptr<Service> serviceOr(MakeDefault&& makeDefault) {
        if (std::shared_ptr<Service> provided = service<Service>()) return provided;
        return makeDefault();
    }

    // Every object's name, path, transform and reflected fields, in a fixed order.
    nlohmann::json stateDump() const;
    // A hash of the same, made as the objects are walked (no document is built, so a replay can
    // check the state every second without a stall).
    uint64_t stateHash() const;

    // Used by SceneObject, Component and the scene manager.
    void objectBecameLive(SceneObject& object);
    void retag(SceneObject& object, Tag oldTag);
    void componentLiveChanged(Component& component, bool live);
    void componentCreated(Component& component);
    SceneObject& newObject(Scene& scene, std::string name, SceneObject* parent);
    std::unique_ptr<Scene> makeScene(std::string name);
    void installScene(std::unique_ptr<Scene> scene);  // the new active scene; the old one is destroyed
    void destroySceneNow(Scene& scene);

  private:
    // Walks what the state holds, in its fixed order: `visitor.object(o)` for every object, then
    // `visitor.component(c)` for each of its components.
    template <class Visitor>
    void visitState(Visitor& visitor) const;
    struct PhaseList {
        std::vector<Component*> items;
        bool holes = false;
        void add(Component& c, int32_t& slot);
        void remove(int32_t& slot);
        void compact(int phase);
    };

    void runPhysicsSteps(double gameSeconds);
    void runFirstFrames();
    template <class Hook>
    void runPhase(int phase, Hook hook);
    void destroyPending();
    void teardown(SceneObject& object);  // deactivates, calls onDestroy and leaves the lookups; no release
    void finishComponent(Component& component);
    void release(SceneObject& object);
    void unindex(SceneObject& object);
    void deliver(SceneObject& object, NameId message, const Value& arg, bool& received);
    void provideServiceSlot(std::type_index type, std::shared_ptr<void> service, const char* typeName);
    std::shared_ptr<void> readServiceSlot(std::type_index type);

    static World* current_;

    Clock clock_;
    double physicsAccumulator_ = 0.0;
    Resources resources_;
    RoutineRunner routines_{clock_};
    ScheduledCalls scheduled_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::unordered_map<NameId, std::vector<SceneObject*>> tags_;  // by tag id
    std::unordered_map<const TypeInfo*, std::vector<Component*>> byType_;
    PhaseList phases_[3];  // frame, physics step, after frame
    std::vector<Ref<Component>> firstFrame_;
    std::vector<Ref<SceneObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    std::vector<std::pair<double, Ref<SceneObject>>> timedDestroys_;  // (game time, object)
    std::map<std::type_index, std::unique_ptr<WorldSystem>> systems_;
    std::vector<WorldSystem*> systemOrder_;
    struct ServiceSlot {
        std::shared_ptr<void> object;
        bool read = false;  // a system has asked for it (and keeps what it got)
    };
    std::map<std::type_index, ServiceSlot> services_;
};

// Shorthands for the running World.
inline void send(SceneObject& object, Name message, const Value& arg = {},
                 SendMode mode = SendMode::ReceiverRequired) {
    World::current().send(object, message, arg, mode);
}
inline void sendUpwards(SceneObject& object, Name message, const Value& arg = {},
                        SendMode mode = SendMode::ReceiverRequired) {
    World::current().sendUpwards(object, message, arg, mode);
}
inline void send(SceneObject& object, const Message<>& message) {
    World::current().send(object, message);
}
template <class A, class T>
requires MessageArgumentFor<T, A>
inline void send(SceneObject& object, const Message<A>& message, T&& arg) {
    World::current().send(object, message, std::forward<T>(arg));
}

}  // namespace sb
