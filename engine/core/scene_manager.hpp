// Scenes by name from content/scenes: load now, load in the background with activation held back,
// reload. A scene that fails to load is reported in the log and the running scene goes on.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/event.hpp"

namespace sb {

class World;
class Scene;
class ObjectBuilder;
struct SceneDef;

// A scene load in progress. Progress runs from 0 to 0.9 while the scene is built and held back,
// and is 1 once the scene is running.
class SceneLoad {
  public:
    const std::string& sceneName() const { return name_; }
    float progress() const { return progress_; }
    bool isDone() const { return stage_ == Stage::Done; }
    bool failed() const { return stage_ == Stage::Failed; }
    bool allowActivation() const { return allowActivation_; }
    void setAllowActivation(bool allow) { allowActivation_ = allow; }

  private:
    friend class SceneManager;
    enum class Stage { Reading, Building, Ready, Done, Failed };

    std::string name_;
    Stage stage_ = Stage::Reading;
    float progress_ = 0.0f;
    bool allowActivation_ = true;
    bool immediate_ = false;  // completes in one step
    std::shared_ptr<const SceneDef> def_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<ObjectBuilder> builder_;
    size_t nextRoot_ = 0;
    size_t total_ = 0;
};

class SceneManager {
  public:
    // Raised with the scene's name once a loaded scene is running (its objects created).
    static inline Event<const std::string&> onSceneLoaded;

    // Objects built per frame while a scene loads in the background.
    static constexpr size_t kObjectsPerFrame = 64;

    explicit SceneManager(World& world);
    ~SceneManager();

    // Loads and starts the scene at once; for start-up and tests, not from inside a frame.
    bool loadSceneNow(std::string_view name);
    // Switches to the scene at the start of the next frame.
    std::shared_ptr<SceneLoad> loadScene(std::string_view name);
    // Builds the scene over the coming frames; it starts once done and allowed to activate.
    std::shared_ptr<SceneLoad> loadSceneInBackground(std::string_view name);
    void reloadActiveScene();
    const std::string& activeSceneName() const;
    bool sceneExists(std::string_view name) const;

    // Frame step 1: advances the first queued load.
    void update();

  private:
    // Advances a load by one step; `unbounded` builds every object at once.
    void advance(SceneLoad& load, bool unbounded);
    void fail(SceneLoad& load, const std::string& why);

    World& world_;
    std::deque<std::shared_ptr<SceneLoad>> queue_;
};

}  // namespace sb
