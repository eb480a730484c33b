// One played level, as `--level N [--bot NAME]` runs it: the level is chosen as the menu chooses it
// (game_data.level_no, then the level scene "1" loads), a bot plays after every frame (or a person
// at the window's controls, who plays on from the results until the window closes), and a bot's run
// ends when the results screen shows (the HUD's success or failure panel is switched on), when the
// frame limit is reached, or, with a restart asked for, once the bot's restart has loaded the level
// again. The report describes the level at the moment its results showed, with what was counted
// while it played (specials, items, the enemies' weapon pickups).
#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/ref.hpp"
#include "engine/host/host.hpp"

#include "app/play_counts.hpp"

namespace sb {
class World;
class Scene;
class SceneObject;
class Component;
}  // namespace sb

namespace sb::fighters {
class HealthSystem;
}

namespace sb::bots {
class Bot;
}

namespace sb::app {

inline constexpr std::string_view kLevelScene = "1";

struct LevelRunOptions {
    int level = 1;
    std::string bot = "brawler";  // empty: a person plays
    uint64_t seed = 1;
    bool restartAfterResults = false;
};

class LevelRun {
  public:
    LevelRun(World& world, LevelRunOptions options);
    ~LevelRun();
    LevelRun(const LevelRun&) = delete;
    LevelRun& operator=(const LevelRun&) = delete;

    // Chooses the level and loads its scene; false, with the reason in `error`, when that fails.
    bool start(std::string& error);
    // Plays the level scene that is running now, loaded by the menu for the level game_data names;
    // `frame` is the run's frame at which it started, so the level's own frames count from there.
    bool adopt(uint64_t frame, std::string& error);
    // Frame limits for a host: the bot acts after each frame and the run ends as described above.
    RunLimits limits(uint64_t maxFrames);

    // "won", "lost", or "running" while no results have shown.
    const std::string& outcome() const { return outcome_; }
    bool resultsShown() const { return outcome_ != "running"; }
    bool reloaded() const { return reloaded_; }
    const PlayCounts& counts() const { return counts_; }
    // The run's report (without the stored values, which the caller reads back from the store); a
    // run that ended before its results describes the level as it was at the end.
    nlohmann::json report(const RunResult& run);

  private:
    bool makePlayer(std::string& error);
    void afterFrame(uint64_t frame);
    bool finished() const;
    void watchResults();
    void snapshot(uint64_t frame);

    World& world_;
    LevelRunOptions options_;
    std::unique_ptr<bots::Bot> bot_;
    const Scene* levelScene_ = nullptr;
    Ref<Component> gui_;
    Ref<SceneObject> successPanel_;
    Ref<SceneObject> failPanel_;
    Ref<fighters::HealthSystem> playerHealth_;
    std::string outcome_ = "running";
    bool reloaded_ = false;
    PlayCounts counts_;
    nlohmann::json level_;  // the level's figures when its results showed (or at the end)
    uint64_t framesAtResults_ = 0;
    uint64_t lastFrame_ = 0;
    uint64_t firstFrame_ = 0;                                 // the run's frame at which the level started
    double firstGameSeconds_ = 0.0, firstRealSeconds_ = 0.0;  // the clock's then
};

// A field of the first live component of the named type, as the reflection writes it for reports;
// null when no such component or field exists.
nlohmann::json fieldOfFirst(World& world, std::string_view typeName, std::string_view fieldName);

}  // namespace sb::app
