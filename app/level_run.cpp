/*
 * Runs one level, played by a bot or by a person, and describes it as JSON. A caller first uses
 * start() or adopt(), which create the player and remember the level's scene, then hands limits()
 * to a host. From there afterFrame() drives the run: it counts what happens, watches the HUD's two
 * results panels, takes the level's figures when one of them shows, and lets the bot act. The
 * outcome text is the shared state: once it leaves "running", counting stops and finished() starts
 * its wait.
 */
#include "app/level_run.hpp"

#include "engine/core/log.hpp"
#include "engine/core/reflection.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/trace.hpp"
#include "engine/core/world.hpp"

#include "game/fighters/health_system.hpp"
#include "game/level/game_manager.hpp"
#include "game/names/tags.hpp"
#include "game/progression/game_data.hpp"

#include "app/bots/bot.hpp"

namespace sb::app {
namespace {

// The HUD's results panels are fields of its interface component; the run finds them through the
// type registry, so it only needs their names.
constexpr std::string_view kGuiType = "IngameGui";
constexpr std::string_view kSuccessPanel = "level_success_panel";
constexpr std::string_view kFailPanel = "level_fail_panel";
// One second at the host's frame rate: the results screen's rank check runs 0.4 s after it shows.
constexpr uint64_t kResultsSettleFrames = 60;

const FieldInfo* fieldOf(const TypeInfo& type, std::string_view name) {
    return type.field(name);
}

}  // namespace

// A null pointer returned here becomes a JSON null, so a figure that could not be read still has
// its key in the report.
nlohmann::json fieldOfFirst(World& world, std::string_view typeName, std::string_view fieldName) {
    const TypeInfo* type = TypeRegistry::find(typeName);
    if (!type) return nullptr;
    const FieldInfo* field = fieldOf(*type, fieldName);
    if (!field) return nullptr;
    Component* component = world.findObjectOfType(*type);
    if (!component) return nullptr;
    return field->write(component);
}

LevelRun::LevelRun(World& world, LevelRunOptions options) : world_(world), options_(std::move(options)) {}

// Defined here because the header only declares Bot, and the unique_ptr needs the complete type to
// delete it.
LevelRun::~LevelRun() = default;

// With no bot name bot_ stays null, which is how finished(), afterFrame() and report() recognise a
// person's game.
bool LevelRun::makePlayer(std::string& error) {
    if (options_.bot.empty()) return true;
    bot_ = bots::makeBot(options_.bot, world_, options_.seed);
    if (!bot_) {
        error = "there is no bot named \"" + options_.bot + "\" (" + bots::botNames() + ")";
        return false;
    }
    if (options_.restartAfterResults) bot_->restartFromResults();
    return true;
}

// The level number comes from game_data and replaces the one in the options. The frame and clock
// readings taken here are subtracted later: a level adopted at frame 900 whose results show at
// 4500 reports 3600 frames.
bool LevelRun::adopt(uint64_t frame, std::string& error) {
    if (!makePlayer(error)) return false;
    options_.level = progression::game_data::Instance()->level_no;
    levelScene_ = &world_.activeScene();
    firstFrame_ = frame;
    framesAtResults_ = frame;
    firstGameSeconds_ = world_.clock().gameTime;
    firstRealSeconds_ = world_.clock().realTime;
    if (Trace::on()) Trace::write("bot", options_.bot, "play_level", options_.level);
    return true;
}

// The player is made first, so an unknown bot name fails before game_data or the scene is touched.
// The starting frame and clock readings stay at zero, unlike in adopt().
bool LevelRun::start(std::string& error) {
    if (!makePlayer(error)) return false;
    // As the level selection does: the chosen number goes to game_data, then the level scene loads.
    progression::game_data::Instance()->level_no = options_.level;
    if (!world_.scenes().loadSceneNow(kLevelScene)) {
        error = "the level scene \"" + std::string(kLevelScene) + "\" did not load (see the log above)";
        return false;
    }
    levelScene_ = &world_.activeScene();
    if (Trace::on()) Trace::write("bot", options_.bot, "play_level", options_.level);
    return true;
}

// Both callbacks hold `this`, so the LevelRun must outlive the host's use of these limits.
RunLimits LevelRun::limits(uint64_t maxFrames) {
    RunLimits limits;
    limits.maxFrames = maxFrames;
    limits.perFrame = [this](uint64_t frame) { afterFrame(frame); };
    limits.finished = [this] { return finished(); };
    return limits;
}

bool LevelRun::finished() const {
    // A person plays on from the results (restart, next level, home) until the window closes.
    if (!bot_ || !resultsShown()) return false;
    // The results screen finishes its own work (the rank check) a moment after it shows.
    if (lastFrame_ < framesAtResults_ + kResultsSettleFrames) return false;
    // With a restart asked for, the settling time alone is not enough: the run goes on until
    // afterFrame() has seen the level loaded again. Without one, results at frame 3000 let the run
    // end from frame 3060.
    return !options_.restartAfterResults || reloaded_;
}

// Looks for the HUD again on later calls until it is found, then keeps it and its panels. The
// warning sits inside that first lookup, so it is not repeated each frame.
void LevelRun::watchResults() {
    if (!gui_) {
        const TypeInfo* type = TypeRegistry::find(kGuiType);
        if (!type) return;
        Component* gui = world_.findObjectOfType(*type);
        if (!gui) return;
        gui_ = gui;
        // The panels are usually off until the end, so they are resolved in the scene, shown or not.
        auto panel = [&](std::string_view field) -> SceneObject* {
            const FieldInfo* info = fieldOf(*type, field);
            if (!info) return nullptr;
            const nlohmann::json path = info->write(gui);
            // An unset field can arrive as the text "null", which must not be looked up as an
            // object's path.
            if (!path.is_string() || path == "null") return nullptr;
            return world_.activeScene().find(path.get<std::string>());
        };
        successPanel_ = panel(kSuccessPanel);
        failPanel_ = panel(kFailPanel);
        if (!successPanel_ || !failPanel_)
            Log::warning("APP", "the level's " + std::string(kGuiType) + " names no " +
                                    std::string(successPanel_ ? kFailPanel : kSuccessPanel) +
                                    "; the run cannot see that result and plays on to its frame limit");
    }
    if (successPanel_ && successPanel_->activeInHierarchy())
        outcome_ = "won";
    else if (failPanel_ && failPanel_->activeInHierarchy())
        outcome_ = "lost";
}

// Called once when the results appear, or from report() if they never did, so the figures don't
// drift while the results screen stays open.
void LevelRun::snapshot(uint64_t frame) {
    framesAtResults_ = frame;
    const Clock& clock = world_.clock();
    level_ = nlohmann::json::object();
    level_["level_data"] = fieldOfFirst(world_, "EnemyWave_System", "current_LevelNumber");
    level_["kills"] = *level::GameManager::total_enemies_killed;
    level_["enemies_total"] = fieldOfFirst(world_, "EnemyWave_System", "totalEnemies_This_Level");
    level_["game_seconds"] = clock.gameTime - firstGameSeconds_;
    level_["real_seconds"] = clock.realTime - firstRealSeconds_;
    level_["player_health"] =
        playerHealth_ ? nlohmann::json(playerHealth_->CurrentHp) : nlohmann::json(nullptr);
    level_["level_coins"] = fieldOfFirst(world_, kGuiType, "level_coins");
    counts_.addTo(level_);
}

void LevelRun::afterFrame(uint64_t frame) {
    // Must come first, since finished() measures the settling time from it.
    lastFrame_ = frame;
    if (!playerHealth_)
        if (SceneObject* player = world_.findWithTag(tags::Player))
            playerHealth_ = player->getComponent<fighters::HealthSystem>();
    if (!resultsShown()) {
        // Counting comes before the look at the panels, so the frame on which the results appear
        // is still counted.
        counts_.observe(world_);
        watchResults();
        if (resultsShown()) {
            snapshot(frame);
            if (Trace::on()) Trace::write("bot", options_.bot, "results", outcome_);
        }
    } else if (options_.restartAfterResults && &world_.activeScene() != levelScene_ &&
               world_.scenes().activeSceneName() == kLevelScene) {
        // Reached only when the active scene is another object than the remembered one and also
        // bears the level's name; a different scene, such as a menu, fails the name test.
        // Returning keeps the bot from acting in the new level on this frame.
        reloaded_ = true;
        if (Trace::on()) Trace::write("bot", options_.bot, "level_reloaded", options_.level);
        return;
    }
    // The bot keeps acting while the results settle, which gives it time to press restart, and
    // stops once the run counts as finished.
    if (bot_ && !finished()) bot_->act(world_);
}

nlohmann::json LevelRun::report(const RunResult& run) {
    if (!resultsShown()) snapshot(run.frames);
    nlohmann::json report;
    report["outcome"] = outcome_;
    report["level"] = options_.level;
    report["bot"] = bot_ ? nlohmann::json(options_.bot) : nlohmann::json(nullptr);  // null: a person played
    report["seed"] = options_.seed;
    report["scene"] = std::string(kLevelScene);
    for (const auto& [key, value] : level_.items()) report[key] = value;
    // Counts up to the results only, while restart.frames below is the whole run's count, reload
    // included.
    report["frames"] = framesAtResults_ - firstFrame_;
    report["wall_seconds"] = run.wallSeconds;
    if (options_.restartAfterResults) {
        report["restart"]["reloaded"] = reloaded_;
        report["restart"]["frames"] = run.frames;
    }
    return report;
}

}  // namespace sb::app
