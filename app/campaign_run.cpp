/*
 * Plays several levels in a row by pressing the game's own menus. The frame loop calls afterFrame
 * through the limits built here: in the level scene it passes the frame to a LevelRun, elsewhere
 * menuStep presses one control at a time towards the next level, by way of the fighter screen.
 * Each finished level leaves its report in levels_, whose size ends the run, and its outcome picks
 * the results button to press. All menu presses go through pressFirstOf, which shares one finger
 * and one pause between them. report gathers everything at the end.
 */
#include "app/campaign_run.hpp"

#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/trace.hpp"
#include "engine/core/world.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"

#include "game/progression/pref_keys.hpp"
#include "game/store/coin_purchase.hpp"

#include "app/bots/menu_names.hpp"
#include "app/level_run.hpp"
#include "app/script/control_selector.hpp"

namespace sb::app {
namespace {

// Above the level bots' fingers and below the input scripts'.
constexpr int kMenuFinger = 800;
constexpr uint64_t kFramesPerLevel = 36000;  // ten minutes of play at 60 frames a second

// The selectors in the order they are tried; they are the bots' own constants, so one that does not
// read is a fault of this program, said once at the start.
std::vector<ControlSelector> selectorsOf(const std::vector<std::string>& texts) {
    // A text that does not parse is logged and left out; the others keep their order, which is the
    // order of preference in pressFirstOf.
    std::vector<ControlSelector> out;
    for (const std::string& text : texts) {
        std::string error;
        if (std::optional<ControlSelector> selector = ControlSelector::parse(text, error))
            out.push_back(std::move(*selector));
        else
            Log::error("APP", "the bots' menu control " + error);
    }
    return out;
}

ControlSelector selectorOf(std::string_view text) {
    std::vector<ControlSelector> one = selectorsOf({std::string(text)});
    return one.empty() ? ControlSelector{} : std::move(one.front());
}

std::vector<ControlSelector> levelButtons() {
    std::vector<std::string> way;
    // The newest open level is the highest-numbered button that can be pressed.
    for (int n = bots::menu::kMostLevelButtons; n >= 1; --n) way.push_back(bots::menu::levelButton(n));
    return selectorsOf(way);
}

// The price on a buy button, as the player reads it on its label (the text its click pays from).
std::optional<int> priceOn(SceneObject& buyButton) {
    const auto* button = buyButton.getComponent<Button>();
    // A button with no click bindings has no price to read, and front() needs at least one.
    if (!button || button->onClick.bindings().empty()) return std::nullopt;
    SceneObject* label = button->onClick.bindings().front().arg().asObject();
    return store::priceOfLabel(label ? label->getComponent<Text>() : nullptr);
}

std::vector<ControlSelector> wayOnFromTheResults(std::string_view onward) {
    std::vector<std::string> way(std::begin(bots::menu::kResultsPopUpCloses),
                                 std::end(bots::menu::kResultsPopUpCloses));
    // Last in the list, so the onward button is pressed only when none of the pop-up closers is
    // found.
    way.emplace_back(onward);
    return selectorsOf(way);
}

}  // namespace

CampaignRun::CampaignRun(World& world, CampaignOptions options)
    : world_(world),
      options_(std::move(options)),
      hands_(world),
      startUp_(
          selectorsOf({std::string(bots::menu::kAcceptConsent), std::string(bots::menu::kFirstLanguage)})),
      levelButtons_(levelButtons()),
      afterAWin_(wayOnFromTheResults(bots::menu::kNextLevel)),
      afterALoss_(wayOnFromTheResults(bots::menu::kRetry)),
      closeOwnInterstitial_(selectorsOf({std::string(bots::menu::kCloseOwnInterstitial)})),
      play_(selectorOf(bots::menu::kPlay)),
      nextFighter_(selectorOf(bots::menu::kNextFighter)),
      previousFighter_(selectorOf(bots::menu::kPreviousFighter)),
      buyFighter_(selectorOf(bots::menu::kBuyFighter)),
      selectFighter_(selectorOf(bots::menu::kSelectFighter)),
      levelSelectionBack_(selectorOf(bots::menu::kLevelSelectionBack)) {}

// Defined here, where level_run.hpp is included, because destroying level_ needs the complete
// LevelRun type.
CampaignRun::~CampaignRun() = default;

RunLimits CampaignRun::limits(uint64_t maxFrames) {
    RunLimits limits;
    // Zero asks for the default: three levels get 3 * 36000 = 108000 frames plus the allowance for
    // the menus.
    limits.maxFrames =
        maxFrames ? maxFrames : static_cast<uint64_t>(options_.levels) * kFramesPerLevel + kFramesForMenus;
    // Both callbacks hold this object's address, so it must outlive the limits and stay where it
    // is.
    limits.perFrame = [this](uint64_t frame) { afterFrame(frame); };
    limits.finished = [this] { return finished(); };
    return limits;
}

bool CampaignRun::finished() const {
    // Only recorded levels count, not one still being played; an error ends the run whatever the
    // count.
    return !error_.empty() || static_cast<int>(levels_.size()) >= options_.levels;
}

void CampaignRun::afterFrame(uint64_t frame) {
    // Comes before everything else, since the promotion can cover a level as well as a menu. The
    // frame that closes it gives the level no turn, but the tap still has to be delivered.
    if (pressFirstOf(closeOwnInterstitial_, frame)) {
        hands_.deliver();
        return;
    }
    const bool inLevel = world_.scenes().activeSceneName() == kLevelScene;
    // The scene is compared by address, because a retry loads another scene of the same name.
    if (inLevel && &world_.activeScene() != levelScene_) {
        // A level the menu (or the results' RETRY) has just loaded.
        closeLevel();
        // Set after closeLevel, which clears it.
        levelScene_ = &world_.activeScene();
        level_ = std::make_unique<LevelRun>(world_, LevelRunOptions{1, options_.bot, options_.seed, false});
        // A failure leaves its reason in error_, which makes finished() true and so ends the
        // campaign.
        if (!level_->adopt(frame, error_)) {
            Log::error("APP", error_);
            return;
        }
        levelPlay_ = level_->limits(0);
        // Sends the bot through the fighter screen again before the next choice of level, as the
        // coins may by then pay for a fighter.
        fightersSeen_ = false;
    } else if (!inLevel && level_) {
        // A level left before it finished is dropped here without an entry in levels_.
        closeLevel();
    }

    if (level_) {
        levelPlay_.perFrame(frame);
        if (levelPlay_.finished()) {
            // The results screen stays for many frames while its pop-ups are closed one by one;
            // the flag makes sure that the level is recorded once.
            if (!levelRecorded_) {
                levelRecorded_ = true;
                nlohmann::json played = level_->report(RunResult{frame, 0.0, false, false});
                played.erase("wall_seconds");  // the run's, not the level's
                levels_.push_back(std::move(played));
                lastOutcome_ = level_->outcome();
                if (Trace::on()) Trace::write("bot", options_.bot, "campaign_results", lastOutcome_);
            }
            // After the last level wanted, finished() is already true through the entry just
            // added, so nothing more is pressed. Any outcome but "won" takes the retry way.
            if (!finished()) pressFirstOf(lastOutcome_ == "won" ? afterAWin_ : afterALoss_, frame);
        }
    } else {
        menuStep(frame);
    }
    // Needed in frames without a press too: one delivery sends a tap's touch and queues its lift,
    // and the next one sends the lift.
    hands_.deliver();
}

bool CampaignRun::pressIfShown(const ControlSelector& selector, uint64_t frame) {
    return pressFirstOf({selector}, frame);
}

void CampaignRun::menuStep(uint64_t frame) {
    // Waiting here also spares the searches below, and means the steps that follow are not refused
    // by the pause in pressFirstOf.
    if (frame < lastPress_ + kFramesBetweenPresses) return;
    if (pressFirstOf(startUp_, frame)) return;
    // The screen is recognised by a control it shows: the arrow means the fighter screen, the back
    // button level selection, and otherwise the play button is tried.
    if (findControl(world_, nextFighter_).control) return shopForAFighter(frame);
    if (findControl(world_, levelSelectionBack_).control) {
        // Back from a level's results the menu opens on level selection: the fighter screen first.
        if (!fightersSeen_)
            pressIfShown(levelSelectionBack_, frame);
        else
            pressFirstOf(levelButtons_, frame);
        return;
    }
    pressIfShown(play_, frame);
}

void CampaignRun::shopForAFighter(uint64_t frame) {
    // One press for each visit, with the state kept in between: look at the next fighter, buy it
    // or go back, then select. A state moves on only once its press was made, so a control not yet
    // shown is tried again.
    switch (shopping_) {
        case Shopping::Look:
            if (pressIfShown(nextFighter_, frame)) shopping_ = Shopping::Decide;
            return;
        case Shopping::Decide: {
            const ControlMatch buy = findControl(world_, buyFighter_);
            const int coins = world_.system<PrefStore>().getInt(progression::keys::total_coins);  // as shown
            const std::optional<int> price = buy.control ? priceOn(*buy.control) : std::nullopt;
            // With 500 coins a price of 400 is paid and the bot stays on that fighter; at 600, or
            // with no readable price, it goes back to the previous one.
            if (price && coins >= *price && pressIfShown(buyFighter_, frame)) {
                pendingPrice_ = *price;
            } else if (!pressIfShown(previousFighter_, frame)) {
                // Neither button could be pressed, so the decision is taken afresh next time.
                return;
            }
            shopping_ = Shopping::Select;
            return;
        }
        case Shopping::Select:
            if (!pressIfShown(selectFighter_, frame)) return;
            // -1 stands for no purchase, so a price of 0 still counts as one.
            if (pendingPrice_ >= 0) {
                // The select tap is only queued so far, so this reads the preference as it stood
                // before that click.
                const int fighter = world_.system<PrefStore>().getInt(progression::keys::character_sel_1);
                purchases_.push_back({{"fighter", fighter},
                                      {"price", pendingPrice_},
                                      {"after_levels", static_cast<int>(levels_.size())}});
                if (Trace::on()) Trace::write("bot", options_.bot, "bought_fighter", fighter);
                pendingPrice_ = -1;
            }
            fightersSeen_ = true;
            shopping_ = Shopping::Look;
            return;
    }
}

void CampaignRun::closeLevel() {
    // The callbacks go before the LevelRun they came from. lastOutcome_ and levels_ are kept, and
    // calling this with no level open does no harm.
    levelPlay_ = {};
    level_.reset();
    levelScene_ = nullptr;
    levelRecorded_ = false;
}

bool CampaignRun::pressFirstOf(const std::vector<ControlSelector>& way, uint64_t frame) {
    // The pause runs from the last press of any control, whichever list it came from, which gives
    // the interface time to react before it is searched again.
    if (frame < lastPress_ + kFramesBetweenPresses) return false;
    for (const ControlSelector& selector : way) {
        const ControlMatch match = findControl(world_, selector);
        if (!match.control) continue;
        hands_.tap(*match.control, kMenuFinger);
        lastPress_ = frame;
        if (Trace::on()) Trace::write("bot", options_.bot, "press", selector.text);
        return true;
    }
    return false;
}

nlohmann::json CampaignRun::report(const RunResult& run) {
    // A level cut off by the end of the run is added with the run's own result. This changes
    // levels_, so the report is to be taken once, when the run is over.
    if (level_ && !levelRecorded_) {
        nlohmann::json playing = level_->report(run);
        playing.erase("wall_seconds");
        levels_.push_back(std::move(playing));
    }
    nlohmann::json report;
    // The campaign's outcome is that of its last level, or "running" when there is none.
    report["outcome"] = levels_.empty() ? std::string("running") : levels_.back().value("outcome", "running");
    report["bot"] = options_.bot;
    report["seed"] = options_.seed;
    report["scene"] = world_.scenes().activeSceneName();
    report["levels_played"] = levels_.size();
    report["levels"] = levels_;
    report["purchases"] = purchases_;
    report["frames"] = run.frames;
    report["game_seconds"] = world_.clock().gameTime;
    report["real_seconds"] = world_.clock().realTime;
    report["wall_seconds"] = run.wallSeconds;
    return report;
}

}  // namespace sb::app
