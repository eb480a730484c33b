/*
 * Drives the running game: frame() advances the clock and takes systems, components, scheduled
 * calls and routines through a fixed series of stages. Components enter and leave the per-phase
 * lists through componentLiveChanged(), and the tag and type indexes hold raw pointers to what
 * lives in running scenes. Destroying an object or component only marks and queues it;
 * destroyPending() runs the closing hooks, clears the index entries and frees the memory late in
 * the frame. Replacing a scene skips the queue and tears the old one down on the spot.
 */
#include "engine/core/world.hpp"

#include <algorithm>
#include <cassert>
#include <cstdlib>

#include <cxxabi.h>

#include "engine/core/content_hash.hpp"
#include "engine/core/layers.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object_builder.hpp"
#include "engine/core/process_state.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene_data.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/trace.hpp"

#ifndef STREETBRAWL_CONTENT_DIR
#define STREETBRAWL_CONTENT_DIR "content"
#endif

namespace sb {
namespace {
constexpr int kPhaseIndexFrame = 0;
constexpr int kPhaseIndexPhysics = 1;
constexpr int kPhaseIndexAfter = 2;
constexpr PhaseMask kPhaseBitOf[3] = {kPhaseFrame, kPhasePhysicsStep, kPhaseAfterFrame};
// A slow frame runs at most this many physics steps, so a stall cannot snowball.
constexpr int kMaxPhysicsStepsPerFrame = 10;

// The environment variable wins over the directory set at build time; both count only when the
// options give no content root.
std::filesystem::path defaultContentRoot() {
    if (const char* env = std::getenv("STREETBRAWL_CONTENT")) return env;
    return STREETBRAWL_CONTENT_DIR;
}

void loadLayerNames(Resources& resources) {
    auto text = resources.readText("settings/layers.json");
    if (!text) return;
    std::vector<LoadError> errors;
    nlohmann::json doc;
    if (!parseJsonText(*text, "settings/layers.json", doc, errors) || !doc.contains("layers") ||
        !doc["layers"].is_array() || doc["layers"].size() > Layers::kCount) {
        Log::error("CORE", "settings/layers.json: expected {\"layers\": [up to 32 names]}");
        return;
    }
    // The position in the array is the layer number, so an entry that is not a string still uses
    // one up: ["A", 5, "B"] defines 0 as "A", 1 as "" and 2 as "B".
    int i = 0;
    for (const auto& name : doc["layers"])
        Layers::define(i++, name.is_string() ? name.get<std::string>() : "");
}

}  // namespace

World* World::current_ = nullptr;

World::World(WorldOptions options)
    : resources_(options.contentRoot.empty() ? defaultContentRoot() : options.contentRoot) {
    assert(!current_ && "one World at a time");
    current_ = this;
    // Must precede the layer and tag loading below, since the reset puts the tag list back to
    // "Untagged" alone.
    ProcessState::resetAll();
    Random::seed(options.seed);
    Trace::setClock(&clock_);
    loadLayerNames(resources_);
    Tags::load(resources_);
    scenes_ = std::make_unique<SceneManager>(*this);
    // An empty scene that is already live, so createObject() works, and indexes what it makes,
    // before any scene has been installed.
    active_ = makeScene("");
    active_->live_ = true;
    persistent_ = makeScene("persistent");
    persistent_->live_ = true;
}

World::~World() {
    scenes_.reset();  // a scene still loading goes first; it never ran
    // The scenes end while the systems and current_ are still in place, so onDeactivate and
    // onDestroy hooks can reach both.
    destroySceneNow(*active_);
    destroySceneNow(*persistent_);
    systemOrder_.clear();
    systems_.clear();
    // The trace holds a pointer to this World's clock, which is about to go away.
    Trace::setClock(nullptr);
    current_ = nullptr;
}

World& World::current() {
    assert(current_ && "no World is running");
    return *current_;
}

bool World::exists() {
    return current_ != nullptr;
}

std::unique_ptr<Scene> World::makeScene(std::string name) {
    return std::unique_ptr<Scene>(new Scene(*this, std::move(name)));
}

void World::setTimeScale(float scale) {
    // Negative scales become 0, which stops game time; setting the scale it already has leaves no
    // trace line.
    scale = std::max(0.0f, scale);
    if (scale == clock_.timeScale) return;
    clock_.timeScale = scale;
    if (Trace::on()) Trace::write("timescale", "", "", scale);
}

// ---- the frame -------------------------------------------------------------------------------

// The systems are walked by index: a hook may bring a new system into use, which appends to the list.
void World::frame(double realSeconds) {
    clock_.frameCount++;
    clock_.realFrameTime = static_cast<float>(realSeconds);
    clock_.realTime += realSeconds;
    // A real frame of 0.016 s at scale 0.5 adds 0.008 s of game time. At scale 0 the frame still
    // runs its other stages, with a frameTime of 0, but no physics.
    const double gameSeconds = realSeconds * clock_.timeScale;
    clock_.frameTime = static_cast<float>(gameSeconds);
    clock_.gameTime += gameSeconds;

    scenes_->update();                                                                 // 1
    for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->processInput();  // 2
    runPhysicsSteps(gameSeconds);                                                      // 3
    // Comes before onFrame, so a component already live here gets onFirstFrame first. One that
    // went live earlier in this frame may have had onPhysicsStep before it.
    runFirstFrames();                                                                  // 4
    runPhase(kPhaseIndexFrame, [](Component& c) { c.onFrame(); });
    scheduled_.runDue(clock_.gameTime);                                          // 5
    routines_.resumeFrame();                                                     // 6
    runPhase(kPhaseIndexAfter, [](Component& c) { c.onAfterFrame(); });          // 7
    for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->render();  // 8
    routines_.resumeEndOfFrame();                                                // 9
    // Objects destroyed during the frame stay allocated through rendering and the end-of-frame
    // routines; by the time endFrame() runs they are gone.
    destroyPending();
    for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->endFrame();
}

void World::runPhysicsSteps(double gameSeconds) {
    if (clock_.timeScale <= 0.0f) return;
    // Time left over carries into the next frame: with a step of 0.02, a frame of 0.05 from an
    // empty accumulator runs two steps and keeps 0.01.
    physicsAccumulator_ += gameSeconds;
    const double step = Clock::kPhysicsStep;
    int steps = 0;
    // The small tolerance keeps 0.02 + 0.02 + ... from missing a whole step by rounding.
    while (physicsAccumulator_ + 1e-9 >= step && steps < kMaxPhysicsStepsPerFrame) {
        physicsAccumulator_ -= step;
        ++steps;
        clock_.physicsStepCount++;
        clock_.physicsTime += step;
        runPhase(kPhaseIndexPhysics, [](Component& c) { c.onPhysicsStep(); });
        for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->stepPhysics(Clock::kPhysicsStep);
        // A separate loop, so that every system has finished its step before any of them delivers
        // events.
        for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->deliverPhysicsEvents();
        routines_.resumePhysicsStep();
    }
    // Drops the backlog after a stall: with a step of 0.02, a 0.5 s frame runs 10 steps, has 0.3
    // left and keeps 0.02, so the next frame does not start far behind.
    if (steps == kMaxPhysicsStepsPerFrame) physicsAccumulator_ = std::min(physicsAccumulator_, step);
    // The tolerance in the loop can let a step run slightly early and leave a tiny negative
    // remainder.
    if (physicsAccumulator_ < 0.0) physicsAccumulator_ = 0.0;
}

void World::runFirstFrames() {
    // Components that become live during this pass get their first frame in it too.
    for (size_t i = 0; i < firstFrame_.size(); ++i) {
        Component* c = firstFrame_[i].get();
        // The same component can be queued twice, when it stops and becomes live again before its
        // first frame; firstFrameDone_ lets just one entry through.
        if (!c || !c->live_ || c->firstFrameDone_) continue;
        // Set before the hook, so a change of liveness inside it does not queue the component
        // again.
        c->firstFrameDone_ = true;
        c->onFirstFrame();
    }
    // Components that are not live lose their place here; componentLiveChanged() queues them again
    // when they next become live.
    std::erase_if(firstFrame_, [](const Ref<Component>& r) {
        Component* c = r.get();
        return !c || c->firstFrameDone_ || !c->live_;
    });
}

// Calls the hook on the live components of one phase, in the order they joined. Holes are closed
// before and after the walk, not during it, because moving entries would make the index skip some.
template <class Hook>
void World::runPhase(int phase, Hook hook) {
    PhaseList& list = phases_[phase];
    if (list.holes) list.compact(phase);
    // Components that join during the walk start with the next one.
    const size_t n = list.items.size();
    // Walked by index because a hook may add components, and the vector may then reallocate.
    for (size_t i = 0; i < n; ++i) {
        Component* c = list.items[i];
        if (c && c->live_) hook(*c);
    }
    if (list.holes) list.compact(phase);
}

// The slot is the component's own record of its position in the list, negative when it is not
// there; a second add is ignored.
void World::PhaseList::add(Component& c, int32_t& slot) {
    if (slot >= 0) return;
    slot = static_cast<int32_t>(items.size());
    items.push_back(&c);
}

void World::PhaseList::remove(int32_t& slot) {
    if (slot < 0) return;
    // Leaves a hole instead of erasing, so a walk in progress keeps its positions and the removal
    // takes constant time.
    items[static_cast<size_t>(slot)] = nullptr;
    slot = -1;
    holes = true;
}

// Closes the holes, keeps the order and rewrites the slots, which remove() relies on to find its
// entry. [A, null, B] becomes [A, B] and B's slot goes from 2 to 1.
void World::PhaseList::compact(int phase) {
    size_t out = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        if (!items[i]) continue;
        items[out] = items[i];
        items[out]->phaseSlot_[phase] = static_cast<int32_t>(out);
        ++out;
    }
    items.resize(out);
    holes = false;
}

// The flag and the lists are settled before the hook runs, so a hook that changes liveness again
// starts from a consistent state.
void World::componentLiveChanged(Component& c, bool live) {
    const PhaseMask phases = c.type().phases();
    if (live) {
        c.live_ = true;
        for (int i = 0; i < 3; ++i)
            if (phases & kPhaseBitOf[i]) phases_[i].add(c, c.phaseSlot_[i]);
        if ((phases & kPhaseFirstFrame) && !c.firstFrameDone_) firstFrame_.emplace_back(&c);
        c.onActivate();
    } else {
        c.live_ = false;
        // No mask is needed here, as remove() ignores a phase the component never joined.
        for (int i = 0; i < 3; ++i) phases_[i].remove(c.phaseSlot_[i]);
        c.onDeactivate();
    }
}

// ---- objects -----------------------------------------------------------------------------------

SceneObject& World::newObject(Scene& scene, std::string name, SceneObject* parent) {
    // A parent decides the scene; the scene argument counts only for roots.
    std::unique_ptr<SceneObject> owned(new SceneObject(parent ? *parent->scene_ : scene, std::move(name)));
    SceneObject& o = *owned;
    o.parent_ = parent;
    if (parent)
        parent->children_.push_back(std::move(owned));
    else
        scene.roots_.push_back(std::move(owned));
    // In a scene that is not live yet the object stays out of the indexes until objectBecameLive()
    // adds it.
    if (o.scene_->live_) {
        o.indexed_ = true;
        tags_[o.tag_.id()].push_back(&o);
    }
    return o;
}

SceneObject& World::createObject(std::string name, SceneObject* parent) {
    SceneObject& o = newObject(*active_, std::move(name), parent);
    o.refreshActive();
    return o;
}

SceneObject* World::instantiate(std::string_view templateName, const glm::vec3& position,
                                const glm::quat& rotation, SceneObject* parent) {
    auto tpl = resources_.load<TemplateDef>(std::string(templateName));
    if (!tpl) {
        Log::error("CORE",
                   "cannot instantiate \"" + std::string(templateName) + "\": the template did not load");
        return nullptr;
    }
    return instantiate(*tpl, position, rotation, parent);
}

SceneObject* World::instantiate(const TemplateDef& tpl, const glm::vec3& position, const glm::quat& rotation,
                                SceneObject* parent) {
    // The objects are placed and their fields applied before refreshActive(), which is what makes
    // components live and runs their hooks, so those hooks see the finished object.
    ObjectBuilder builder(*this, parent ? parent->scene() : *active_, tpl.scopeCount);
    SceneObject& root = builder.create(tpl.root, parent);
    // A world position, even under a parent; the rotation below is in world space too.
    root.transform().setPosition(position);
    root.transform().setRotation(rotation);
    builder.applyFields();
    root.refreshActive();
    // Only roots can move to the persistent scene, so the mark is passed over, without a warning,
    // when a parent is given.
    if (root.keepAcrossLoads_ && !parent) keepAcrossLoads(root);
    return &root;
}

// Enters a whole tree in the tag and type indexes. The indexed_ flag makes a repeated call
// harmless and avoids double entries.
void World::objectBecameLive(SceneObject& object) {
    object.forEachInTree([this](SceneObject& o) {
        if (o.indexed_) return;
        o.indexed_ = true;
        tags_[o.tag_.id()].push_back(&o);
        for (auto& c : o.components_) componentCreated(*c);
    });
}

void World::componentCreated(Component& c) {
    // Filed under its exact type; searches by a base type go through the map and test isA().
    byType_[&c.type()].push_back(&c);
}

// Expects o.tag_ to hold the new tag already. The object joins the end of that tag's list, so
// findWithTag() prefers objects that were there before it.
void World::retag(SceneObject& o, Tag oldTag) {
    auto& from = tags_[oldTag.id()];
    if (auto it = std::find(from.begin(), from.end(), &o); it != from.end()) from.erase(it);
    tags_[o.tag_.id()].push_back(&o);
}

// Has to run before the tree is freed, because the indexes hold raw pointers. It finds the entries
// by the current tag and type.
void World::unindex(SceneObject& object) {
    object.forEachInTree([this](SceneObject& o) {
        if (!o.indexed_) return;
        o.indexed_ = false;
        auto& list = tags_[o.tag_.id()];
        if (auto it = std::find(list.begin(), list.end(), &o); it != list.end()) list.erase(it);
        for (auto& c : o.components_) {
            auto& typed = byType_[&c->type()];
            if (auto it = std::find(typed.begin(), typed.end(), c.get()); it != typed.end()) typed.erase(it);
        }
    });
}

void World::destroy(SceneObject& object) {
    if (object.destroyPending_) return;
    // The whole tree is marked so that lookups skip it from now on, but just its top is queued,
    // since the children are freed with it. Hooks go on running until destroyPending().
    object.forEachInTree([](SceneObject& o) { o.destroyPending_ = true; });
    destroyObjects_.emplace_back(&object);
}

void World::destroy(Component& component) {
    if (component.destroyPending_) return;
    // The component stays live and keeps getting its hooks until destroyPending(), though searches
    // by type leave it out.
    component.destroyPending_ = true;
    destroyComponents_.emplace_back(&component);
}

void World::destroyAfter(SceneObject& object, double gameSeconds) {
    // Counted in game time, so it waits while the time scale is 0. The Ref reads null if the
    // object is freed sooner, and the entry is then dropped.
    timedDestroys_.emplace_back(clock_.gameTime + gameSeconds, Ref<SceneObject>(&object));
}

void World::keepAcrossLoads(SceneObject& object) {
    if (object.parent_) {
        Log::warning("CORE", "only root objects can be kept across scene loads: \"" + object.path() + "\"");
        return;
    }
    if (object.scene_ == persistent_.get()) return;
    auto& roots = object.scene_->roots_;
    auto it = std::find_if(roots.begin(), roots.end(), [&](const auto& p) { return p.get() == &object; });
    if (it == roots.end()) return;
    // Ownership passes through this local, so the tree stays alive between leaving one root list
    // and joining the other.
    std::unique_ptr<SceneObject> owned = std::move(*it);
    roots.erase(it);
    // Read before the next statement points scene_ at the persistent scene, which is live.
    const bool wasLive = object.scene_->live_;
    object.forEachInTree([this](SceneObject& o) { o.scene_ = persistent_.get(); });
    persistent_->roots_.push_back(std::move(owned));
    // A tree from a scene that was not running has yet to be indexed and activated; one from a
    // live scene keeps its state and gets no hooks for the move.
    if (!wasLive) {
        objectBecameLive(object);
        object.refreshActive();
    }
}

// Ends a component in a fixed order: deactivate, stop its routines, cancel its scheduled calls,
// then onDestroy. Work that onDeactivate starts is therefore stopped as well.
void World::finishComponent(Component& c) {
    if (c.live_) componentLiveChanged(c, false);
    routines_.stop(&c, 0);
    scheduled_.cancel(c, 0);
    // Cleared before the hook, so onDestroy runs once even when a child and its parent were both
    // queued and the child is torn down twice.
    if (c.created_) {
        c.created_ = false;
        c.onDestroy();
    }
}

// Ends a tree without freeing it, so onDestroy hooks can still reach the other objects in it; the
// caller releases the memory afterwards.
void World::teardown(SceneObject& object) {
    // Needed when a whole scene is torn down, as its objects never went through destroy().
    object.forEachInTree([](SceneObject& o) { o.destroyPending_ = true; });
    // Deactivate the whole tree first (parents before children), then end every component.
    object.forEachInTree([](SceneObject& o) {
        if (!o.activeInHierarchy_) return;
        o.activeInHierarchy_ = false;
        o.refreshLive();
    });
    object.forEachInTree([this](SceneObject& o) {
        for (size_t i = 0; i < o.components_.size(); ++i) finishComponent(*o.components_[i]);
    });
    unindex(object);
}

void World::release(SceneObject& object) {
    auto& owner = object.parent_ ? object.parent_->children_ : object.scene_->roots_;
    auto it = std::find_if(owner.begin(), owner.end(), [&](const auto& p) { return p.get() == &object; });
    if (it == owner.end()) return;
    // Taken out of the owner's list before it dies, so the list is already in order when the
    // destructors run.
    std::unique_ptr<SceneObject> dying = std::move(*it);
    owner.erase(it);
}  // the object, its components and its children are freed here; their handles read null

void World::destroyPending() {
    if (!timedDestroys_.empty()) {
        std::erase_if(timedDestroys_, [this](const auto& entry) {
            SceneObject* o = entry.second.get();
            if (!o) return true;
            if (entry.first > clock_.gameTime + 1e-9) return false;
            // Only queues the object; the loop below frees it in this same call.
            destroy(*o);
            return true;
        });
    }
    // onDestroy hooks may destroy more; keep going until nothing is left.
    while (!destroyComponents_.empty() || !destroyObjects_.empty()) {
        // The batch is moved out first, so anything a hook destroys goes into an empty queue and
        // is handled in the next round.
        auto components = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (auto& ref : components) {
            Component* c = ref.get();
            if (!c) continue;
            finishComponent(*c);
            SceneObject& o = *c->object_;
            // The type index holds a raw pointer, so the entry has to go before the component is
            // freed below.
            if (o.indexed_) {
                auto& typed = byType_[&c->type()];
                if (auto it = std::find(typed.begin(), typed.end(), c); it != typed.end()) typed.erase(it);
            }
            auto& list = o.components_;
            if (auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
                it != list.end())
                list.erase(it);
        }
        auto objects = std::move(destroyObjects_);
        destroyObjects_.clear();
        // The whole batch is torn down before any of it is freed, so hooks can still reach other
        // objects in the batch.
        for (auto& ref : objects)
            if (SceneObject* o = ref.get()) teardown(*o);
        // Refs are read again, because releasing a parent also frees a queued child, whose Ref
        // then reads null.
        for (auto& ref : objects)
            if (SceneObject* o = ref.get()) release(*o);
    }
}

void World::destroySceneNow(Scene& scene) {
    // Walked by index, so roots that onDestroy hooks add to this scene are torn down too. Nothing
    // is freed until every root has been torn down.
    for (size_t i = 0; i < scene.roots_.size(); ++i) teardown(*scene.roots_[i]);
    scene.roots_.clear();
    scene.live_ = false;
}

void World::installScene(std::unique_ptr<Scene> scene) {
    // The old scene ends completely, hooks included, before the new one takes its place.
    destroySceneNow(*active_);
    active_ = std::move(scene);
    active_->live_ = true;
    clock_.sceneLoadGameTime = clock_.gameTime;
    // The scene is live and its objects indexed before the first activation hook below runs;
    // objects made by those hooks are indexed on creation.
    for (size_t i = 0; i < active_->roots_.size(); ++i) objectBecameLive(*active_->roots_[i]);
    // A component may move its root to the persistent scene from onCreate: walk a copy of the list.
    std::vector<SceneObject*> roots;
    roots.reserve(active_->roots_.size());
    for (const auto& r : active_->roots_) roots.push_back(r.get());
    for (SceneObject* r : roots) r->refreshActive();
    // Objects marked persistent in the scene data move over once they are running.
    for (size_t i = 0; i < active_->roots_.size();) {
        SceneObject& r = *active_->roots_[i];
        // The move erases the root from this list, so i already points at the next one and
        // advances only for roots that stay.
        if (r.keepAcrossLoads_)
            keepAcrossLoads(r);
        else
            ++i;
    }
}

// ---- lookups -----------------------------------------------------------------------------------

SceneObject* World::findWithTag(Tag tag) const {
    auto it = tags_.find(tag.id());
    if (it == tags_.end()) return nullptr;
    // Returns the first match in index order, leaving out inactive objects and those waiting to be
    // destroyed.
    for (SceneObject* o : it->second)
        if (o->activeInHierarchy_ && !o->destroyPending_) return o;
    return nullptr;
}

void World::findAllWithTag(Tag tag, std::vector<SceneObject*>& out) const {
    // Earlier contents are dropped even when nothing matches; a caller can pass the same vector
    // again to reuse its memory.
    out.clear();
    auto it = tags_.find(tag.id());
    if (it == tags_.end()) return;
    for (SceneObject* o : it->second)
        if (o->activeInHierarchy_ && !o->destroyPending_) out.push_back(o);
}

std::vector<SceneObject*> World::findAllWithTag(Tag tag) const {
    std::vector<SceneObject*> out;
    findAllWithTag(tag, out);
    return out;
}

SceneObject* World::find(std::string_view nameOrPath) const {
    // A slash makes it a path, so an object whose own name contains one cannot be found by name.
    // The active scene is searched before the persistent one.
    const bool isPath = nameOrPath.find('/') != std::string_view::npos;
    for (const Scene* scene : {active_.get(), persistent_.get()}) {
        if (isPath) {
            SceneObject* o = scene->find(nameOrPath);
            if (o && o->activeInHierarchy_) return o;
            continue;
        }
        SceneObject* found = nullptr;
        for (size_t i = 0; i < scene->roots_.size() && !found; ++i) {
            // The walk cannot stop early, so the test of found keeps the first match in
            // depth-first order.
            scene->roots_[i]->forEachInTree([&](SceneObject& o) {
                if (!found && o.name_ == nameOrPath && o.activeInHierarchy_ && !o.destroyPending_) found = &o;
            });
        }
        if (found) return found;
    }
    return nullptr;
}

Component* World::findObjectOfType(const TypeInfo& type) const {
    // The list is kept per exact type, so with several matching types the map's order decides
    // which one answers. The object must be active, but the component itself need not be live.
    for (const auto& [t, list] : byType_) {
        if (!t->isA(type)) continue;
        for (Component* c : list)
            if (c->object_->activeInHierarchy_ && !c->object_->destroyPending_ && !c->destroyPending_)
                return c;
    }
    return nullptr;
}

std::vector<Component*> World::findObjectsOfType(const TypeInfo& type) const {
    std::vector<Component*> out;
    for (const auto& [t, list] : byType_) {
        if (!t->isA(type)) continue;
        for (Component* c : list)
            if (c->object_->activeInHierarchy_ && !c->object_->destroyPending_ && !c->destroyPending_)
                out.push_back(c);
    }
    return out;
}

// ---- named messages ----------------------------------------------------------------------------

void World::deliver(SceneObject& object, NameId message, const Value& arg, bool& received) {
    if (!object.activeInHierarchy_) return;
    // Walked by index, as an operation may add components to this object.
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        const OpInfo* op = c.type().op(message);
        if (!op) continue;
        // Set before the argument is checked, so a mismatch logs its own error and not a missing
        // receiver as well.
        received = true;
        // An operation without a parameter accepts any argument and ignores it.
        if (op->parameter != ValueKind::None && !arg.convertibleTo(op->parameter)) {
            Log::error("CORE", "operation \"" + op->name + "\" of " + c.type().name() + " takes " +
                                   std::string(valueKindName(op->parameter)) + ", got " +
                                   std::string(valueKindName(arg.kind())));
            continue;
        }
        op->invoke(c, arg);
    }
}

void World::send(SceneObject& object, Name message, const Value& arg, SendMode mode) {
    // Written before delivery, so the message comes ahead of the events it causes in the trace.
    if (Trace::on()) Trace::write("message", object.name(), message.text(), Codec<Value>::write(arg));
    bool received = false;
    deliver(object, message.id(), arg, received);
    if (!received && mode == SendMode::ReceiverRequired)
        Log::error("CORE",
                   "message \"" + message.text() + "\" sent to \"" + object.name() + "\" has no receiver");
}

void World::sendUpwards(SceneObject& object, Name message, const Value& arg, SendMode mode) {
    if (Trace::on()) Trace::write("message", object.name(), message.text(), Codec<Value>::write(arg));
    bool received = false;
    // Does not stop at the first receiver: each active object up to the root gets the message, and
    // an inactive one is passed over.
    for (SceneObject* o = &object; o; o = o->parent_) deliver(*o, message.id(), arg, received);
    if (!received && mode == SendMode::ReceiverRequired)
        Log::error("CORE",
                   "message \"" + message.text() + "\" sent to \"" + object.name() + "\" has no receiver");
}

// ---- host services -----------------------------------------------------------------------------

namespace {
std::string readableTypeName(const char* mangled) {
    int status = 0;
    char* text = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    // Falls back to the raw name when demangling fails. The demangled text is allocated with
    // malloc, hence the free() below.
    std::string name = status == 0 && text ? text : mangled;
    std::free(text);
    return name;
}
}  // namespace

void World::provideServiceSlot(std::type_index type, std::shared_ptr<void> service, const char* typeName) {
    ServiceSlot& slot = services_[type];
    if (slot.read)
        Log::error("CORE", "the host service " + readableTypeName(typeName) +
                               " was provided after a system had started with another; provide host "
                               "services right after the World is created");
    // Stored even after the error: later reads get the new service, while earlier readers keep the
    // one they hold.
    slot.object = std::move(service);
}

std::shared_ptr<void> World::readServiceSlot(std::type_index type) {
    ServiceSlot& slot = services_[type];
    // Marked even when the slot is empty, so providing a service after such a read is reported
    // too.
    slot.read = true;
    return slot.object;
}

// ---- state -------------------------------------------------------------------------------------

template <class Visitor>
void World::visitState(Visitor& visitor) const {
    // The order is fixed, persistent scene first and each tree depth first, because the hash
    // depends on it. Visitors get an object before its components.
    for (const Scene* scene : {persistent_.get(), active_.get()})
        for (size_t i = 0; i < scene->roots_.size(); ++i)
            scene->roots_[i]->forEachInTree([&](SceneObject& o) {
                visitor.object(o);
                for (const auto& c : o.components_) visitor.component(*c);
            });
}

namespace {

glm::vec4 rotationOf(const SceneObject& o) {
    const glm::quat q = o.transform().localRotation();
    // w comes first, so the x of the result holds w; no rotation reads (1, 0, 0, 0).
    return {q.w, q.x, q.y, q.z};
}

struct StateWriter {
    nlohmann::json out = nlohmann::json::array();

    void object(SceneObject& o) {
        const glm::vec4 rotation = rotationOf(o);
        out.push_back({{"path", o.path()},
                       {"tag", o.tag().text()},
                       {"active", o.activeInHierarchy()},
                       {"position", Codec<glm::vec3>::write(o.transform().localPosition())},
                       {"rotation", {rotation.x, rotation.y, rotation.z, rotation.w}},
                       {"components", nlohmann::json::array()}});
    }
    void component(const Component& c) {
        nlohmann::json cj;
        cj["type"] = c.type().name();
        for (const auto& f : c.type().fields()) cj[f.name] = f.write(&c);
        c.writeState(cj);
        // Goes to the object written last, which is the owner because of the order visitState()
        // keeps.
        out.back()["components"].push_back(std::move(cj));
    }
};

// Folds the same parts that StateWriter lists into one running FNV-1a hash, each value continuing
// from the last, so order matters as well as content.
struct StateHasher {
    uint64_t hash = kFnvOffsetBasis;

    void bytes(std::string_view b) { hash = fnv1a(b, hash); }
    template <class T>
    void value(const T& v) {
        // Hashes the raw bytes, so 0.0 and -0.0 differ, and a type with padding must not be
        // passed.
        bytes(std::string_view(reinterpret_cast<const char*>(&v), sizeof v));
    }
    void text(std::string_view t) {
        // The length goes first, so "ab" then "c" hashes apart from "a" then "bc".
        value(t.size());
        bytes(t);
    }
    // Each value with its kind, so 1, 1.0, "1" and [1] hash apart.
    void json(const nlohmann::json& j) {
        value(static_cast<uint8_t>(j.type()));
        switch (j.type()) {
            case nlohmann::json::value_t::boolean:
                value(j.get<bool>());
                break;
            case nlohmann::json::value_t::number_integer:
                value(j.get<int64_t>());
                break;
            case nlohmann::json::value_t::number_unsigned:
                value(j.get<uint64_t>());
                break;
            case nlohmann::json::value_t::number_float:
                value(j.get<double>());
                break;
            case nlohmann::json::value_t::string:
                text(j.get_ref<const std::string&>());
                break;
            case nlohmann::json::value_t::array:
                value(j.size());
                for (const auto& e : j) json(e);
                break;
            case nlohmann::json::value_t::object:
                value(j.size());
                // nlohmann::json keeps object keys sorted, so the order in which a component wrote
                // them does not change the hash.
                for (const auto& [key, e] : j.items()) {
                    text(key);
                    json(e);
                }
                break;
            // A null adds nothing beyond its kind.
            default:
                break;
        }
    }

    void object(SceneObject& o) {
        text(o.path());
        text(o.tag().text());
        value(o.activeInHierarchy());
        value(o.transform().localPosition());
        value(rotationOf(o));
    }
    void component(const Component& c) {
        text(c.type().name());
        for (const auto& f : c.type().fields()) {
            text(f.name);
            json(f.write(&c));
        }
        // Starts as null and is hashed apart from the fields, whereas the dump puts both in one
        // object.
        nlohmann::json own;
        c.writeState(own);
        json(own);
    }
};

}  // namespace

nlohmann::json World::stateDump() const {
    StateWriter writer;
    visitState(writer);
    // A member is not moved out implicitly on return; without the move the whole dump would be
    // copied.
    return std::move(writer.out);
}

uint64_t World::stateHash() const {
    StateHasher hasher;
    visitState(hasher);
    return hasher.hash;
}

}  // namespace sb
