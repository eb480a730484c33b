/*
 * Runs scene loads as a small state machine: each goes through Reading, Building, Ready and Done,
 * or drops from Reading to Failed. Requests wait in queue_, and update() steps only the front one
 * through advance() until it ends and is popped. A load owns its new scene until installation
 * hands it to the world, so a failure never touches the running scene. loadSceneNow() drives the
 * same steps without the queue.
 */
#include "engine/core/scene_manager.hpp"

#include "engine/core/log.hpp"
#include "engine/core/object_builder.hpp"
#include "engine/core/scene_data.hpp"
#include "engine/core/trace.hpp"
#include "engine/core/world.hpp"

namespace sb {

SceneManager::SceneManager(World& world) : world_(world) {}

// A finished load has given its scene away and a failed one has dropped it, so only loads cut
// short while building or held back still own one here.
SceneManager::~SceneManager() {
    for (auto& load : queue_)
        if (load->scene_) world_.destroySceneNow(*load->scene_);
}

const std::string& SceneManager::activeSceneName() const {
    return world_.activeScene().name();
}

bool SceneManager::sceneExists(std::string_view name) const {
    return world_.resources().exists(std::type_index(typeid(SceneDef)), std::string(name));
}

std::shared_ptr<SceneLoad> SceneManager::loadScene(std::string_view name) {
    auto load = loadSceneInBackground(name);
    load->immediate_ = true;
    return load;
}

std::shared_ptr<SceneLoad> SceneManager::loadSceneInBackground(std::string_view name) {
    auto load = std::make_shared<SceneLoad>();
    load->name_ = std::string(name);
    queue_.push_back(load);
    if (Trace::on()) Trace::write("scene", "", name, "load");
    return load;
}

bool SceneManager::loadSceneNow(std::string_view name) {
    auto load = std::make_shared<SceneLoad>();
    load->name_ = std::string(name);
    if (Trace::on()) Trace::write("scene", "", name, "load");
    // Each unbounded step moves on a stage, so this ends after at most three.
    while (load->stage_ != SceneLoad::Stage::Done && load->stage_ != SceneLoad::Stage::Failed)
        advance(*load, true);
    return load->isDone();
}

void SceneManager::reloadActiveScene() {
    loadScene(activeSceneName());
}

// A load held at Ready stays at the front, and those queued behind it wait until it may activate.
void SceneManager::update() {
    if (queue_.empty()) return;
    auto load = queue_.front();
    const bool unbounded = load->immediate_;
    if (unbounded) {
        while (load->stage_ != SceneLoad::Stage::Done && load->stage_ != SceneLoad::Stage::Failed)
            advance(*load, true);
    } else {
        advance(*load, false);
        // A scene built in this step may start in the same frame when it is allowed to.
        if (load->stage_ == SceneLoad::Stage::Ready && load->allowActivation_) advance(*load, false);
    }
    if (load->isDone() || load->failed()) queue_.pop_front();
}

void SceneManager::fail(SceneLoad& load, const std::string& why) {
    load.stage_ = SceneLoad::Stage::Failed;
    load.scene_.reset();
    load.builder_.reset();
    Log::error("SCENE", "scene \"" + load.name_ + "\" did not load; the running scene goes on. " + why);
    if (Trace::on()) Trace::write("scene", "", load.name_, "failed");
}

void SceneManager::advance(SceneLoad& load, bool unbounded) {
    switch (load.stage_) {
        case SceneLoad::Stage::Reading: {
            std::vector<LoadError> errors;
            load.def_ = world_.resources().load<SceneDef>(load.name_, errors);
            if (!load.def_) {
                std::string why;
                for (const auto& e : errors) why += "\n  " + e.text();
                return fail(load, why);
            }
            load.scene_ = world_.makeScene(load.name_);
            load.builder_ = std::make_unique<ObjectBuilder>(world_, *load.scene_, load.def_->scopeCount);
            load.total_ = 0;
            for (const auto& r : load.def_->roots) load.total_ += r.countObjects();
            load.stage_ = SceneLoad::Stage::Building;
            load.progress_ = 0.1f;
            return;
        }
        case SceneLoad::Stage::Building: {
            // The budget is checked between roots, never inside one: with 60 objects made in this
            // step, a root of 30 is still built whole and the step ends at 90.
            const size_t budgetEnd = load.builder_->createdCount() + kObjectsPerFrame;
            while (load.nextRoot_ < load.def_->roots.size() &&
                   (unbounded || load.builder_->createdCount() < budgetEnd))
                load.builder_->create(load.def_->roots[load.nextRoot_++], nullptr);
            // An empty scene counts as fully built, which avoids 0/0. With 50 of 200 objects,
            // progress is 0.1 + 0.8 * 0.25 = 0.3.
            const float built = load.total_ ? static_cast<float>(load.builder_->createdCount()) /
                                                  static_cast<float>(load.total_)
                                            : 1.0f;
            load.progress_ = 0.1f + 0.8f * built;
            if (load.nextRoot_ == load.def_->roots.size()) {
                // Fields wait until the last root exists, so a value can refer to an object in any
                // root.
                load.builder_->applyFields();
                load.builder_.reset();
                load.stage_ = SceneLoad::Stage::Ready;
                load.progress_ = 0.9f;
            }
            return;
        }
        case SceneLoad::Stage::Ready:
            // An unbounded step ignores a held activation, so an immediate load does not stop
            // here.
            if (!load.allowActivation_ && !unbounded) return;
            world_.installScene(std::move(load.scene_));
            load.stage_ = SceneLoad::Stage::Done;
            load.progress_ = 1.0f;
            if (Trace::on()) Trace::write("scene", "", load.name_, "activate");
            Log::info("SCENE", "scene \"" + load.name_ + "\" is running");
            // Raised last, so listeners find the scene installed and the load Done.
            onSceneLoaded.raise(load.name_);
            return;
        case SceneLoad::Stage::Done:
        case SceneLoad::Stage::Failed:
            return;
    }
}

}  // namespace sb
