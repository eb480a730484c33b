/*
 * Feeds recorded frames back into a run and checks that the world still comes out the same.
 * nextFrame hands out a frame's step and input, and afterFrame must follow once that frame has
 * run, because both work from the same count of frames played. The first failed check sets the
 * divergence text, after which both do nothing more. verdict then turns the count, that text and
 * the recording's end into one answer.
 */
#include "engine/host/replay_player.hpp"

#include <cstdio>

#include "engine/core/content_hash.hpp"
#include "engine/core/world.hpp"
#include "engine/host/replay_recorder.hpp"

namespace sb {
namespace {

// Seventeen significant digits tell any two different doubles apart, so times that compare unequal
// never print alike.
std::string timeText(double t) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", t);
    return text;
}

}  // namespace

ReplayPlayer::ReplayPlayer(ReplayFile file) : file_(std::move(file)) {}

bool ReplayPlayer::nextFrame(double& step, InputEvents& input) {
    if (diverged() || played_ >= file_.frames.size()) return false;
    // Counting up here makes played_ the 1-based number of the frame handed out, which afterFrame
    // matches against the checks.
    const ReplayFrame& frame = file_.frames[played_++];
    step = frame.seconds;
    input = frame.input;
    return true;
}

std::string ReplayPlayer::difference(const ReplayCheckpoint& here, const ReplayCheckpoint& recorded) {
    // Times are compared exactly, without a tolerance, and before the hash, since a clock that is
    // off explains more than two unequal hashes.
    if (here.realTime != recorded.realTime)
        return "the clock reads " + timeText(here.realTime) + " s of real time, the recording's " +
               timeText(recorded.realTime) + " s";
    if (here.gameTime != recorded.gameTime)
        return "the clock reads " + timeText(here.gameTime) + " s of game time, the recording's " +
               timeText(recorded.gameTime) + " s";
    if (here.hash != recorded.hash)
        return "the state hash is " + hexHash(here.hash) + ", the recording's " + hexHash(recorded.hash);
    return "";
}

void ReplayPlayer::afterFrame(const World& world) {
    if (diverged() || nextCheck_ >= file_.checkpoints.size()) return;
    const ReplayCheckpoint& recorded = file_.checkpoints[nextCheck_];
    // Checks are sparse: nextCheck_ stays on the coming one until its frame has been played.
    if (recorded.frame != played_) return;
    ++nextCheck_;
    const std::string differs = difference(replayCheckpoint(world, played_), recorded);
    if (differs.empty()) {
        lastMatched_ = played_;
        return;
    }
    // With a check matched at frame 60 and this one failing at 120, the text names frames 61-120;
    // with none matched, lastMatched_ is 0 and the range starts at 1.
    divergence_ =
        "the replay differs from the recording at frame " + std::to_string(played_) + " (" +
        timeText(recorded.realTime) + " s): " + differs + "; " +
        (lastMatched_ ? "frame " + std::to_string(lastMatched_) + ", the check before, still matched"
                      : "it is the first check") +
        ", so the first frame that differs is one of frames " + std::to_string(lastMatched_ + 1) + "-" +
        std::to_string(played_);
}

ReplayPlayer::Verdict ReplayPlayer::verdict(const World& world, const nlohmann::json& report) const {
    if (diverged()) return {false, divergence_};
    const uint64_t recorded = file_.frames.size();
    const std::string checked =
        lastMatched_ ? "; every check up to frame " + std::to_string(lastMatched_) + " matched" : "";
    if (played_ < recorded)
        return {false, "the replay ended at frame " + std::to_string(played_) +
                           ", the recording went on to frame " + std::to_string(recorded) + checked};
    // Without an end record there is no last state or report to compare, so playing every recorded
    // frame without a failed check is enough.
    if (!file_.end) {
        return {true, "the recording ends after frame " + std::to_string(recorded) +
                          (file_.cutOff ? ", where the file is cut off" : ", without its end record") +
                          " (the program that wrote it stopped there); the replay played it to there" +
                          checked};
    }
    const std::string differs = difference(replayCheckpoint(world, played_), file_.end->state);
    if (!differs.empty())
        return {false, "the replay ends at frame " + std::to_string(played_) +
                           " as the recording does, but " + differs};
    const std::string hash =
        "frame " + std::to_string(played_) + ", state hash " + hexHash(file_.end->state.hash);
    // A null report leaves only the state to compare, and that has matched by now.
    if (file_.end->report.is_null())
        return {true, "the replay matches the recording, saved during play, to its last " + hash};
    const std::vector<std::string> differences = reportDifferences(report, file_.end->report);
    if (differences.empty()) return {true, "the replay matches the recording: the same report and " + hash};
    std::string text = "the replay ends in the recording's state (" + hash + "), but its report differs:";
    for (const std::string& d : differences) text += " " + d + ";";
    text.pop_back();
    return {false, text};
}

}  // namespace sb
