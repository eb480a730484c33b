// A bot's run from launch, as a person plays the game: the start-up scene (the bot answers the
// consent question and waits for the bar), the main menu (the language of a first launch, Play, the
// fighter screen before every level, where it buys the fighter after its own when the coins shown
// cover the price on the buy button, then the newest open level), the level (the bot plays it as in a level
// run), and on its results NEXT after a win or RETRY after a loss, until the results of K levels have shown.
// The bot presses what is on the screen through the same pointer path as a finger and never calls game code.
#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/host/host.hpp"

#include "app/bots/touch_hands.hpp"
#include "app/script/control_selector.hpp"

namespace sb {
class World;
class Scene;
}  // namespace sb

namespace sb::app {

class LevelRun;

struct CampaignOptions {
    std::string bot = "brawler";
    uint64_t seed = 1;
    int levels = 1;  // the run ends once this many levels have shown their results
};

class CampaignRun {
  public:
    // A person's pause between two presses on the menus (a third of a second at 60 frames a second):
    // what a press opens has time to show before the next.
    static constexpr uint64_t kFramesBetweenPresses = 20;
    // Frames for the start-up bar and the menus, beside the levels' own.
    static constexpr uint64_t kFramesForMenus = 3600;

    CampaignRun(World& world, CampaignOptions options);
    ~CampaignRun();
    CampaignRun(const CampaignRun&) = delete;
    CampaignRun& operator=(const CampaignRun&) = delete;

    // Frame limits for a host; `maxFrames` 0 gives room for every level and the menus between.
    RunLimits limits(uint64_t maxFrames);
    // "outcome" (the last level's: "won" or "lost"; "running" before any results), "levels" (each
    // level's report, in order of play), "levels_played", and the run's frames and seconds.
    nlohmann::json report(const RunResult& run);

  private:
    void afterFrame(uint64_t frame);
    bool finished() const;
    // Presses the first control of `way` a finger could press now (a person's pause after the last).
    bool pressFirstOf(const std::vector<ControlSelector>& way, uint64_t frame);
    void closeLevel();
    // Outside a level: the start-up's and the menu's way on, through the fighter screen.
    void menuStep(uint64_t frame);
    void shopForAFighter(uint64_t frame);
    bool pressIfShown(const ControlSelector& selector, uint64_t frame);

    World& world_;
    CampaignOptions options_;
    bots::TouchHands hands_;
    // Outside a level, what leads on to the next one; on a level's results, what closes its pop-ups
    // and then NEXT or RETRY.
    std::vector<ControlSelector> startUp_, levelButtons_, afterAWin_, afterALoss_, closeOwnInterstitial_;
    ControlSelector play_, nextFighter_, previousFighter_, buyFighter_, selectFighter_, levelSelectionBack_;
    // The fighter screen's steps: look at the next fighter, buy it or step back, select.
    enum class Shopping { Look, Decide, Select } shopping_ = Shopping::Look;
    bool fightersSeen_ = false;  // the fighter screen was passed since the last level
    int pendingPrice_ = -1;      // the price of the fighter just bought, until it is selected
    nlohmann::json purchases_ = nlohmann::json::array();
    std::unique_ptr<LevelRun> level_;
    RunLimits levelPlay_;  // the level's bot and results watch, for as long as the level plays
    const Scene* levelScene_ = nullptr;
    bool levelRecorded_ = false;
    std::vector<nlohmann::json> levels_;
    std::string lastOutcome_ = "running";
    uint64_t lastPress_ = 0;
    std::string error_;
};

}  // namespace sb::app
