// The replay file on its own: every kind of device input comes back from its line exactly as the
// host delivered it, a file cut off inside a line keeps its whole frames, and a bad line is named.
// Then a recording in the headless host, with input delivered at its frame tap and uneven steps,
// plays back in a second World to the same checks and end.
#include "engine/host/replay_file.hpp"

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/scene_manager.hpp"
#include "engine/core/world.hpp"
#include "engine/host/headless_host.hpp"
#include "engine/host/interface_input.hpp"
#include "engine/host/replay_player.hpp"
#include "engine/host/replay_recorder.hpp"
#include "engine/prefs/data_folder.hpp"
#include "engine/ui/event_system.hpp"

#include "game/progression/game_data.hpp"
#include "game/register_game_types.hpp"

#include "tests/support/run_program.hpp"

namespace sb::test {
namespace {

// Equal only when the events match one for one and in the same order: std::equal with both end
// iterators also fails on lists of different length, so a lost or added event shows up. Positions,
// sticks and triggers are compared with == and no tolerance, since a replay must feed back the
// exact floats and not values rounded on their way through text.
bool sameInput(const InputEvents& a, const InputEvents& b) {
    auto samePointer = [](const PointerInput& x, const PointerInput& y) {
        return x.id == y.id && x.phase == y.phase && x.position == y.position;
    };
    auto sameKey = [](const KeyEvent& x, const KeyEvent& y) {
        return x.key == y.key && x.pressed == y.pressed && x.repeat == y.repeat;
    };
    auto sameButton = [](const GamepadButtonEvent& x, const GamepadButtonEvent& y) {
        return x.pad == y.pad && x.button == y.button && x.pressed == y.pressed;
    };
    auto samePad = [](const GamepadState& x, const GamepadState& y) {
        return x.pad == y.pad && x.leftStick == y.leftStick && x.rightStick == y.rightStick &&
               x.leftTrigger == y.leftTrigger && x.rightTrigger == y.rightTrigger;
    };
    return std::equal(a.pointers.begin(), a.pointers.end(), b.pointers.begin(), b.pointers.end(),
                      samePointer) &&
           std::equal(a.keys.begin(), a.keys.end(), b.keys.begin(), b.keys.end(), sameKey) &&
           std::equal(a.gamepadButtons.begin(), a.gamepadButtons.end(), b.gamepadButtons.begin(),
                      b.gamepadButtons.end(), sameButton) &&
           std::equal(a.gamepads.begin(), a.gamepads.end(), b.gamepads.begin(), b.gamepads.end(), samePad) &&
           a.screenSize == b.screenSize && a.focusLost == b.focusLost;
}

// The store mixes an int, a float and a string with quotes inside, so that the header line has to
// keep number types apart and escape text. The round trip test compares the store and the run it
// reads back with a second call of this function, so the values must stay the same from call to
// call.
ReplayHeader smallHeader() {
    ReplayHeader h;
    h.build = "test";
    h.seed = 7;
    h.content = "fnv1a64:0000000000000000:0";
    h.store = {{"coins", 12}, {"volume", 0.3f}, {"name", std::string("Ann \"A\"")}};
    h.screen = {1280, 720};
    h.host = "window";
    h.date = "2027-01-01";
    h.run = {{"args", {"--level", "1"}}};
    return h;
}

// Frames with every kind of input, positions and steps that do not round to short decimals.
std::vector<ReplayFrame> inputFrames() {
    // The index counts from 0 but the file counts frames from 1: frames[1] is written as frame 2.
    std::vector<ReplayFrame> frames(5);
    frames[0].seconds = 1.0 / 60.0;
    frames[0].input.screenSize = {1280, 720};
    frames[1].seconds = 0.0331234567891;
    frames[1].input.screenSize = {1280, 720};
    // Two events of one pointer in a single frame, whose order has to survive. 1.0f / 3.0f has no
    // finite decimal form, so it comes back equal only if enough digits are written.
    frames[1].input.pointers = {{0, PointerPhase::Down, {100.1f, 200.7f}},
                                {0, PointerPhase::Move, {1.0f / 3.0f, 7.3f}}};
    frames[1].input.keys = {{Key::J, true, false}, {Key::LeftShift, true, true}, {Key::F9, false, false}};
    frames[2].seconds = 0.1;
    frames[2].input.screenSize = {1920, 1080};  // gone full screen
    frames[2].input.gamepadButtons = {{1, GamepadButton::RightTrigger, true},
                                      {0, GamepadButton::DpadLeft, false}};
    frames[2].input.gamepads = {{0, {0.25f, -0.7071f}, {0.0f, 1.0f}, 0.0f, 0.9999f}};
    // A step of zero is legal and must be read back; the reader refuses a step below zero.
    frames[3].seconds = 0.0;
    frames[3].input.screenSize = {1920, 1080};
    frames[3].input.pointers = {{0, PointerPhase::Cancel, {5.5f, 6.25f}}};
    frames[3].input.focusLost = true;
    frames[4].seconds = 0.016;
    frames[4].input.screenSize = {1920, 1080};
    // A pointer id other than 0, a negative coordinate and one so small that fixed decimals would
    // turn it into 0.
    frames[4].input.pointers = {{3, PointerPhase::Up, {-1.0f, 1e-7f}}};
    return frames;
}

// Builds the file text in the order the reader demands: the header line, then the frames, with the
// check of frame 2 directly after that frame, and the end line if asked for. Without the end line
// the text stands for a recording that was never finished.
std::string recordingText(const std::vector<ReplayFrame>& frames, bool withEnd) {
    std::string text = replayHeaderLine(smallHeader()) + "\n";
    glm::ivec2 screen{0};
    for (size_t i = 0; i < frames.size(); ++i) {
        text += replayFrameLine(i + 1, frames[i], screen) + "\n";
        // At i == 1 the line of frame 2 has just been added, which is the frame this check names;
        // a check that names another frame than the last one read is an error. The hash begins
        // with a zero digit, so it also needs padding to reach the 16 hex digits the reader
        // expects.
        if (i == 1) text += replayCheckpointLine({2, 0.05, 0.04, 0x0123456789abcdefull}) + "\n";
    }
    // ~0ull sets all 64 bits, a value that a double or a signed 64-bit integer could not carry
    // unchanged.
    if (withEnd) text += replayEndLine({{frames.size(), 1.5, 1.25, ~0ull}, {{"outcome", "won"}}}) + "\n";
    return text;
}

TEST(ReplayFile, EveryKindOfInputComesBackAsItWasDelivered) {
    TempDir dir;
    const std::vector<ReplayFrame> frames = inputFrames();
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the file is read.
    std::ofstream(dir.file("a.sbr"), std::ios::binary) << recordingText(frames, true);
    std::string error;
    const auto file = readReplayFile(dir.file("a.sbr"), error);
    ASSERT_TRUE(file) << error;
    EXPECT_EQ(file->header.seed, 7u);
    EXPECT_EQ(file->header.store, smallHeader().store);
    EXPECT_EQ(file->header.run, smallHeader().run);
    ASSERT_EQ(file->frames.size(), frames.size());
    for (size_t i = 0; i < frames.size(); ++i) {
        // EXPECT_EQ on doubles is exact. A step off by its last bit would already let a replay's
        // clock drift from the recording's.
        EXPECT_EQ(file->frames[i].seconds, frames[i].seconds) << "frame " << i + 1;
        EXPECT_TRUE(sameInput(file->frames[i].input, frames[i].input)) << "frame " << i + 1;
    }
    ASSERT_EQ(file->checkpoints.size(), 1u);
    EXPECT_EQ(file->checkpoints[0].hash, 0x0123456789abcdefull);
    ASSERT_TRUE(file->end);
    EXPECT_EQ(file->end->state.hash, ~0ull);
    EXPECT_EQ(file->end->report["outcome"], "won");
    EXPECT_FALSE(file->cutOff);
}

TEST(ReplayFile, AFileCutInsideALineKeepsItsWholeFrames) {
    TempDir dir;
    const std::string whole = recordingText(inputFrames(), false);
    // Cut inside the line of frame 4.
    const size_t frame4 = whole.find("\"frame\":4");
    // The text stops just before the key of frame 4, so its last line has no newline and is no
    // whole JSON object. Were the key not found, the whole text would be written and the count of
    // 3 below would fail with 5.
    std::ofstream(dir.file("cut.sbr"), std::ios::binary) << whole.substr(0, frame4);
    std::string error;
    const auto file = readReplayFile(dir.file("cut.sbr"), error);
    ASSERT_TRUE(file) << error;
    EXPECT_EQ(file->frames.size(), 3u);
    EXPECT_TRUE(file->cutOff);
    EXPECT_FALSE(file->end);
}

TEST(ReplayFile, ABadLineIsNamedWithWhatWasExpected) {
    const std::string header = replayHeaderLine(smallHeader());
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "the file is empty"},
        {header, "line 1: the header is cut off"},
        {"[1, 2]\n", "line 1: expected one JSON object"},
        {header + "\n{\"frame\": 1, \"dt\": -1}\n", "line 2: dt: expected seconds of 0 or more"},
        {header + "\n{\"frame\": 1, \"dt\": 0.1, \"pointers\": [{\"id\": 0, \"phase\": \"hover\", \"at\": "
                  "[1, 2]}]}\n",
         "line 2: phase: expected down, move, up or cancel, got \"hover\""},
        {header + "\n{\"frame\": 1, \"dt\": 0.1}\n{\"check\": 2, \"t\": 0, \"game_t\": 0, \"hash\": "
                  "\"0000000000000000\"}\n",
         "line 3: a check of frame 2 after frame 1"},
        {header +
             "\n{\"frame\": 1, \"dt\": 0.1}\n{\"check\": 1, \"t\": 0, \"game_t\": 0, \"hash\": \"xyz\"}\n",
         "line 3: hash: expected 16 hex digits"},
        {"{\"streetbrawl_replay\": 2}\n",
         "line 1: the file is a replay of format 2; this program reads format 1"},
        {header + "\n{\"what\": 1}\n", "line 2: expected a frame, a check or the end"},
    };
    TempDir dir;
    for (const auto& [text, message] : cases) {
        std::ofstream(dir.file("bad.sbr"), std::ios::binary | std::ios::trunc) << text;
        std::string error;
        EXPECT_FALSE(readReplayFile(dir.file("bad.sbr"), error)) << message;
        // A search and not a comparison, so the error may carry more text around the expected
        // words.
        EXPECT_NE(error.find(message), std::string::npos) << error;
    }
}

TEST(ReplayFile, ReportsDifferInTheirFieldsButNotInWallSeconds) {
    const nlohmann::json a = {{"kills", 7}, {"wall_seconds", 1.0}, {"stored", {{"total_coins", 30}}}};
    const nlohmann::json b = {
        {"kills", 6}, {"wall_seconds", 2.0}, {"stored", {{"total_coins", 30}}}, {"x", 1}};
    // The first argument is the report at hand, the second the recorded one. The paths come in a
    // fixed order, and a field found in just one report counts as a difference, while
    // wall_seconds, 1.0 against 2.0, is passed over.
    EXPECT_EQ(reportDifferences(a, b),
              (std::vector<std::string>{"/kills: 7 here, 6 recorded", "/x: not here, 1 in the recording"}));
    EXPECT_TRUE(reportDifferences(a, {{"kills", 7}, {"wall_seconds", 9.0}, {"stored", {{"total_coins", 30}}}})
                    .empty());
}

// Level 2 (it opens on the start panel) driven through the headless host's frame tap: keys and a
// drag on uneven steps go in through the interface input as a window's would.
class LevelReplay : public ::testing::Test {
  protected:
    void SetUp() override { registerGameTypes(); }
    // Undoes the folder set by start(), also when an assertion ended the test early, so later
    // tests don't inherit it.
    void TearDown() override { useDataFolder({}); }

    // Members are destroyed from last to first: the input goes before the World it was built on,
    // and the store folder outlasts both. The pointers keep the World at one address when a Play
    // is returned or moved.
    struct Play {
        // Each play starts from a fresh store of its own: a store the recording changed, or that
        // another test writes meanwhile, would start the replay from other values.
        std::unique_ptr<TempDir> store;
        std::unique_ptr<World> world;
        std::unique_ptr<InterfaceInput> input;
        RunResult result;
    };

    // The data folder and the level number are set before the scene loads, and the World options
    // are the same in each play, so the recording and its replays begin alike. The load is checked
    // with EXPECT because gtest's ASSERT macros need a function that returns void.
    Play start() {
        Play p;
        p.store = std::make_unique<TempDir>();
        useDataFolder(p.store->path());
        p.world = std::make_unique<World>(WorldOptions{STREETBRAWL_CONTENT_DIR, 5});
        progression::game_data::Instance()->level_no = 2;
        EXPECT_TRUE(p.world->scenes().loadSceneNow("1"));
        p.input = std::make_unique<InterfaceInput>(*p.world);
        return p;
    }

    // Depends on the frame number alone and keeps no state. Keys and finger are all up again by
    // frame 350, before the focus is lost at 360.
    static InputEvents playerInput(uint64_t frame) {
        InputEvents in;
        in.screenSize = {1280, 720};
        if (frame == 30) in.keys.push_back({Key::Enter, true, false});
        if (frame == 31) in.keys.push_back({Key::Enter, false, false});
        // J goes down at 200, 240 and 280 and up at 220, 260 and 300, so three presses of 20
        // frames. The bound of 320 keeps out a fourth press that would have no release.
        if (frame >= 200 && frame < 320 && frame % 20 == 0)
            in.keys.push_back({Key::J, frame % 40 == 0, false});
        if (frame == 250) in.keys.push_back({Key::D, true, false});
        if (frame == 300) in.keys.push_back({Key::D, false, false});
        if (frame == 330) in.pointers.push_back({0, PointerPhase::Down, {200.0f, 600.0f}});
        // Frames 331 to 349 move x from 207 to 333 in steps of 7, and the release at 350 lands on
        // the next step, 340.
        if (frame > 330 && frame < 350)
            in.pointers.push_back({0, PointerPhase::Move, {200.0f + 7.0f * (frame - 330), 590.0f}});
        if (frame == 350) in.pointers.push_back({0, PointerPhase::Up, {340.0f, 590.0f}});
        if (frame == 360) in.focusLost = true;
        return in;
    }
};

TEST_F(LevelReplay, AHeadlessRecordingWithDeviceInputPlaysBackToTheSameChecksAndEnd) {
    TempDir dir;
    uint64_t checksWritten = 0;
    {
        // This block ends the recording's World and recorder before the file is read and a replay
        // calls start() again.
        Play p = start();
        ReplayHeader header;
        header.host = "window";
        ReplayRecorder recorder(header);
        std::string error;
        ASSERT_TRUE(recorder.writeTo(dir.file("level.sbr"), error)) << error;
        RunLimits limits;
        limits.maxFrames = 420;
        uint64_t frame = 0;
        limits.frameInput = [&](double& seconds, InputEvents& input) {
            ++frame;
            seconds = (frame % 3 == 0) ? 0.05 : 1.0 / 90.0;  // uneven, as a window's frames are
            input = playerInput(frame);
            // The recorder gets the very step and input that the host and the interface input use
            // for this frame, after both have been set. Changing either one after this call would
            // make the file differ from what was played.
            recorder.beforeFrame(seconds, input);
            p.input->deliver(input);
            return true;
        };
        // The replay hooks its afterFrame to this same tap, so recorder and player look at the
        // World at the same point of a frame.
        limits.perFrame = [&](uint64_t) { recorder.afterFrame(*p.world); };
        HeadlessHost().run(*p.world, limits);
        recorder.finish(*p.world, {{"outcome", "running"}});
    }
    std::string error;
    auto file = readReplayFile(dir.file("level.sbr"), error);
    ASSERT_TRUE(file) << error;
    checksWritten = file->checkpoints.size();
    // The steps add up to 140 times 0.05 plus 280 times 1/90, about 10.1 seconds, so 8 leaves some
    // room.
    EXPECT_GE(checksWritten, 8u);  // a check a second of real time

    // Played back with the input, and once more with the player's keys and finger left out.
    for (const bool withInput : {true, false}) {
        Play p = start();
        // A new player for each pass, so that both begin at the first recorded frame.
        ReplayPlayer player(*file);
        RunLimits limits;
        limits.frameInput = [&](double& seconds, InputEvents& input) {
            // Returning false ends the run; no maxFrames is set here. With the input left out the
            // recorded steps are still used, so timing stays equal and missing input is the one
            // difference.
            if (!player.nextFrame(seconds, input)) return false;
            if (withInput) p.input->deliver(input);
            return true;
        };
        limits.perFrame = [&](uint64_t) { player.afterFrame(*p.world); };
        const RunResult result = HeadlessHost().run(*p.world, limits);
        // The report matches the one given to recorder.finish, so it adds no difference of its own
        // to the verdict.
        const ReplayPlayer::Verdict verdict = player.verdict(*p.world, {{"outcome", "running"}});
        if (withInput) {
            EXPECT_EQ(result.frames, 420u);
            EXPECT_TRUE(verdict.same) << verdict.text;
        } else {
            // The start panel's Enter at frame 30 is missing: the level never starts.
            EXPECT_TRUE(player.diverged());
            // The replay stops early once it has diverged and does not play out all 420 frames.
            EXPECT_LT(result.frames, 420u);
            EXPECT_FALSE(verdict.same);
            EXPECT_NE(verdict.text.find("the replay differs from the recording at frame"), std::string::npos)
                << verdict.text;
        }
    }
}

}  // namespace
}  // namespace sb::test
