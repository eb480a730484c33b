/*
 * Builds a recording line by line and sends each line to an open file, to a text in memory, or to
 * both. beforeFrame and afterFrame bracket a frame and share the frame counter; finish adds the
 * end record, after which all three do nothing. keptWhole_ marks where the last completed frame
 * ends in memory, so saveCopy can leave out a frame that is still running.
 */
#include "engine/host/replay_recorder.hpp"

#include <cmath>
#include <fstream>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"

namespace sb {

ReplayCheckpoint replayCheckpoint(const World& world, uint64_t frame) {
    return {frame, world.clock().realTime, world.clock().gameTime, world.stateHash()};
}

ReplayRecorder::ReplayRecorder(ReplayHeader header) : header_(std::move(header)) {}

ReplayRecorder::~ReplayRecorder() {
    if (file_) std::fclose(file_);
}

bool ReplayRecorder::writeTo(const std::filesystem::path& file, std::string& error) {
    file_ = std::fopen(file.c_str(), "wb");
    if (!file_) {
        error = "cannot write the replay file \"" + file.string() + "\"";
        return false;
    }
    fileName_ = file.string();
    // Kept text already begins with the header, so only an empty one calls for it here.
    if (kept_.empty()) {
        write(replayHeaderLine(header_));
    } else {
        // Started after keepForSaving: what is kept so far goes first.
        std::fwrite(kept_.data(), 1, kept_.size(), file_);
        std::fflush(file_);
    }
    return true;
}

void ReplayRecorder::keepForSaving() {
    if (keep_) return;
    keep_ = true;
    if (!file_) {
        kept_ = replayHeaderLine(header_) + "\n";
        keptWhole_ = kept_.size();
    }
}

void ReplayRecorder::write(const std::string& line) {
    // Memory comes before the file, so a failed write below ends the file but not the kept
    // recording.
    if (keep_) {
        kept_ += line;
        kept_ += '\n';
    }
    if (!file_) return;
    const std::string whole = line + "\n";
    // One write of the whole line, flushed at once: the file never ends inside an earlier line.
    if (std::fwrite(whole.data(), 1, whole.size(), file_) != whole.size() || std::fflush(file_) != 0) {
        Log::error("REPLAY", "the replay file \"" + fileName_ +
                                 "\" could not be written on; the recording stops at frame " +
                                 std::to_string(frames_));
        std::fclose(file_);
        file_ = nullptr;
    }
}

void ReplayRecorder::beforeFrame(double seconds, const InputEvents& input) {
    if (finished_) return;
    ++frames_;
    // screen_ carries the last size from frame to frame, so that a line gives the size only when
    // it changed.
    write(replayFrameLine(frames_, ReplayFrame{seconds, input}, screen_));
}

void ReplayRecorder::afterFrame(const World& world) {
    if (finished_) return;
    const double second = std::floor(world.clock().realTime);
    // The mark starts at 0: a frame reaching 0.98 s writes no check, one reaching 1.01 s does, and
    // a jump from 1.9 to 4.2 s writes a single one.
    if (second > lastWholeSecond_) {
        lastWholeSecond_ = second;
        write(replayCheckpointLine(replayCheckpoint(world, frames_)));
    }
    keptWhole_ = kept_.size();
}

void ReplayRecorder::finish(const World& world, const nlohmann::json& report) {
    if (finished_) return;
    write(replayEndLine(ReplayEnd{replayCheckpoint(world, frames_), report}));
    finished_ = true;
    if (file_) std::fclose(file_);
    file_ = nullptr;
}

bool ReplayRecorder::saveCopy(const std::filesystem::path& file, const World& world,
                              std::string& error) const {
    if (!keep_) {
        error = "this run keeps no recording to save";
        return false;
    }
    // Up to the last frame that ran: a frame that has started is the next one's.
    const uint64_t ran = keptWhole_ == kept_.size() ? frames_ : frames_ - 1;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    // With frame 121 begun but not ended, its line lies past keptWhole_, so the copy stops at
    // frame 120 and its end record says 120.
    out.write(kept_.data(), static_cast<std::streamsize>(keptWhole_));
    out << replayEndLine(ReplayEnd{replayCheckpoint(world, ran), nullptr}) << '\n';
    out.close();
    if (!out) {
        error = "cannot write the replay file \"" + file.string() + "\"";
        return false;
    }
    return true;
}

}  // namespace sb
