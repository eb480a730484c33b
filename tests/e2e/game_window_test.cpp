// The whole game in a real window (under a private Xvfb display), as a person would look at it: the
// program playing level 1 with the brawler bot shows the HUD's health bar and clock; in the middle of the
// fight the fighters stand near the centre of the screen, the player a third of the screen's height with a
// ring round his feet; the level won ends on the results panel. The checks are about colours in places, never
// exact pixels, so a new look of the street or the HUD keeps them.
//
// Drawing a frame in software costs some forty milliseconds in a sanitizer build, so the program runs
// only the first seconds of the level. The fight and the win are played in this process on the
// headless host (the same frames a screenshot run plays, a second or two) and the same World then
// goes on in a window, which draws where the level got to.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <memory>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"
#include "engine/host/desktop_host.hpp"
#include "engine/host/headless_host.hpp"
#include "engine/host/native_host_services.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/render/gl_renderer.hpp"
#include "engine/render/shape_renderer.hpp"

#include "game/names/tags.hpp"
#include "game/register_game_types.hpp"

#include "app/level_run.hpp"
#include "tests/support/run_program.hpp"
#include "tests/support/screenshot.hpp"
#include "tests/support/xvfb_display.hpp"

// Mesa's software driver keeps some allocations until the process ends; they are not ours to free.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}

namespace sb::test {
namespace {

using Colour = glm::ivec3;

bool green(Colour c) {
    return c.g > c.r + 50 && c.g > c.b + 50;
}
bool light(Colour c) {
    return c.r > 200 && c.g > 200 && c.b > 200;
}
int distance(Colour a, Colour b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// The most common colour of a region (to 1/16 of each channel) and the share of pixels near it.
struct Dominant {
    Colour colour{0};
    double share = 0.0;
};
Dominant dominantColour(const Screenshot& shot, glm::ivec2 lo, glm::ivec2 hi) {
    std::map<int, int> bins;
    int total = 0;
    for (int y = lo.y; y < hi.y; ++y)
        for (int x = lo.x; x < hi.x; ++x, ++total) {
            const Colour c = shot.at(x, y) / 16;
            ++bins[(c.r * 16 + c.g) * 16 + c.b];
        }
    const auto top = std::max_element(bins.begin(), bins.end(),
                                      [](const auto& a, const auto& b) { return a.second < b.second; });
    Dominant d;
    d.colour = Colour(top->first / 256, top->first / 16 % 16, top->first % 16) * 16 + 8;
    d.share = static_cast<double>(shot.count(lo, hi, [&](Colour c) { return distance(c, d.colour) <= 12; })) /
              static_cast<double>(std::max(total, 1));
    return d;
}

// What the HUD shows in any frame of the fight.
void expectHealthBarAndClock(const Screenshot& shot) {
    const int w = shot.width, h = shot.height;
    // The player's health bar in the top-left corner: green, and only there.
    const int bar = shot.count({0, 0}, {w * 2 / 5, h / 5}, green);
    EXPECT_GT(bar, 1500) << "a green health bar at the top left";
    EXPECT_LT(shot.count({w * 3 / 5, 0}, {w, h / 5}, green), bar / 4) << "the player's bar is on the left";
    // The clock at the top middle: figures much lighter than whatever is behind them (a fade over
    // the screen dims both), not a light block.
    const glm::ivec2 clockLo{w / 2 - 120, 0}, clockHi{w / 2 + 120, h / 6};
    const Colour behind = dominantColour(shot, clockLo, clockHi).colour;
    const int figures = shot.count(clockLo, clockHi, [&](Colour c) {
        return c.r > behind.r + 40 && c.g > behind.g + 40 && c.b > behind.b + 30 && c.r > 130;
    });
    EXPECT_GT(figures, 150) << "the clock's figures at the top middle";
    EXPECT_LT(figures, (clockHi.x - clockLo.x) * clockHi.y / 3) << "light figures, not a light panel";
}

// A picture's pixels that differ from another's, with where they lie.
struct Difference {
    int pixels = 0;
    int inCentreThird = 0;  // of them, between a third and two thirds of the width
    int top = -1;           // the first and last rows with a few of them (stray pixels left out)
    int bottom = -1;
    double heightShare(int height) const {
        return top < 0 ? 0.0 : (bottom - top + 1) / static_cast<double>(height);
    }
};
Difference difference(const Screenshot& a, const Screenshot& b) {
    constexpr int kRowPixels = 4;
    Difference d;
    for (int y = 0; y < a.height; ++y) {
        int inRow = 0;
        for (int x = 0; x < a.width; ++x)
            if (distance(a.at(x, y), b.at(x, y)) > 24) {
                ++d.pixels;
                ++inRow;
                d.inCentreThird += x >= a.width / 3 && x < a.width * 2 / 3;
            }
        if (inRow < kRowPixels) continue;
        if (d.top < 0) d.top = y;
        d.bottom = y;
    }
    return d;
}

// Switches off what draws an object and its children, leaving the rest of it (and so what the game
// and the HUD make of it) as it was.
void hideFromView(SceneObject& o) {
    for (size_t i = 0; i < o.componentCount(); ++i)
        if (auto* shape = dynamic_cast<ShapeRenderer*>(&o.component(i))) shape->setEnabled(false);
    for (size_t i = 0; i < o.childCount(); ++i) hideFromView(o.child(i));
}

// One display for the suite: starting Xvfb takes a moment.
class GameWindow : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        display_ = new XvfbDisplay;
        // The same as above, for the program this suite starts.
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    }
    static void TearDownTestSuite() {
        delete display_;
        display_ = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(display_->running()) << display_->error(); }
    void TearDown() override {
        keepPicturesOfAFailure();
        level_.reset();
        world_.reset();
        PrefStore::useFile({});
    }

    // Where a screenshot of the test goes: the test's own folder, gone after the run, so runs side
    // by side never share a picture. A failed test keeps its pictures (see TearDown).
    std::string shotFile(const std::string& suffix = "") const {
        return dir_.file(std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                         suffix + ".png");
    }
    // The pictures of a failed test, copied where a person can look at them.
    void keepPicturesOfAFailure() const {
        if (!HasFailure()) return;
        for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
            if (entry.path().extension() != ".png") continue;
            const std::string kept = ::testing::TempDir() + "e2e_" + std::to_string(getpid()) + "_" +
                                     entry.path().filename().string();
            std::error_code ec;
            std::filesystem::copy_file(entry.path(), kept, std::filesystem::copy_options::overwrite_existing,
                                       ec);
            std::cerr << "the picture " << entry.path().filename().string() << " is kept as " << kept << "\n";
        }
    }

    // Level 1 with the brawler in this process, on a fresh store, played headless until the run has
    // ended (results shown and settled), ten minutes have passed or `until` says so.
    void playHeadless(const std::function<bool()>& until = {}) {
        registerGameTypes();
        PrefStore::useFile(dir_.file("prefs.json"));
        world_ = std::make_unique<World>(WorldOptions{STREETBRAWL_CONTENT_DIR, 1});
        provideHostServices(*world_, nativeHostServices());
        level_ = std::make_unique<app::LevelRun>(*world_, app::LevelRunOptions{1, "brawler", 1, false});
        std::string error;
        ASSERT_TRUE(level_->start(error)) << error;
        RunLimits limits = level_->limits(36000);
        if (until) limits.finished = [ended = limits.finished, until] { return ended() || until(); };
        played_ = HeadlessHost().run(*world_, limits);
    }
    // The player and an enemy face to face, once the countdown is over.
    bool fighting() const {
        const SceneObject* player = world_->findWithTag(tags::Player);
        if (!player || world_->clock().gameTime < 8.0) return false;
        for (const SceneObject* enemy : world_->findAllWithTag(tags::Enemy))
            if (glm::distance(enemy->transform().position(), player->transform().position()) < 1.5f)
                return true;
        return false;
    }
    // The same World goes on in one window, a frame for each picture, each frame a microsecond long
    // so that nothing else moves between them; `between(k)` runs after picture k, before the next frame.
    // Each picture is saved as its frame is drawn, under its name in `pngs`.
    std::vector<Screenshot> showInWindow(const std::vector<std::string>& pngs,
                                         const std::function<void(size_t)>& between = {}) {
        DesktopOptions options;
        options.vsync = false;
        options.frameRateTarget = 0;
        options.fixedFrameSeconds = 1e-6;
        const std::unique_ptr<DesktopHost> window = makeDesktopHost(options);
        EXPECT_NE(window, nullptr) << "no window on the private display";
        if (!window) return {};
        // The fighters take their poses only once a renderer has drawn the World (headless runs never
        // pose them), so the first frame is not kept.
        RunLimits limits;
        limits.maxFrames = pngs.size() + 1;
        limits.perFrame = [&](uint64_t frame) {
            if (frame == 1) return;
            const size_t k = frame - 2;
            std::string error;
            EXPECT_TRUE(window->renderer().saveScreenshot(pngs[k], error)) << error;
            if (between && k + 1 < pngs.size()) between(k);
        };
        window->run(*world_, limits);
        std::vector<Screenshot> shots;
        for (const std::string& png : pngs) {
            shots.push_back(Screenshot::read(png));
            EXPECT_EQ(shots.back().width, 1280) << png;
            EXPECT_EQ(shots.back().height, 720) << png;
        }
        return shots;
    }

    static XvfbDisplay* display_;
    TempDir dir_;
    std::unique_ptr<World> world_;
    std::unique_ptr<app::LevelRun> level_;
    RunResult played_;
};
XvfbDisplay* GameWindow::display_ = nullptr;

TEST_F(GameWindow, TheProgramPlayingLevelOneShowsTheHealthBarAndClock) {
    const std::string png = shotFile();
    const auto begin = std::chrono::steady_clock::now();
    const ProgramRun run =
        runProgram(STREETBRAWL_PROGRAM,
                   {"--level", "1", "--bot", "brawler", "--seed", "1", "--frames", "420", "--prefs",
                    dir_.file("prefs.json"), "--report", dir_.file("report.json"), "--screenshot", png});
    RecordProperty(
        "wall_seconds",
        std::to_string(std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count()));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(readFile(dir_.file("report.json")).find("\"outcome\": \"running\""), std::string::npos);

    const Screenshot shot = Screenshot::read(png);
    ASSERT_FALSE(shot.empty()) << "no PNG at " << png << "\n" << run.err;
    ASSERT_EQ(shot.width, 1280);
    ASSERT_EQ(shot.height, 720);
    expectHealthBarAndClock(shot);
}

TEST_F(GameWindow, InTheFightTheFightersStandNearTheCentreAThirdOfTheScreenTallThePlayerRinged) {
    ASSERT_NO_FATAL_FAILURE(playHeadless([this] { return fighting(); }));
    ASSERT_EQ(level_->outcome(), "running");
    ASSERT_TRUE(fighting()) << "the brawler never met an enemy";
    SceneObject* player = world_->findWithTag(tags::Player);
    ASSERT_NE(player, nullptr);
    SceneObject* ring = player->findChild("PlayerRing");
    ASSERT_NE(ring, nullptr);
    // The fight, then the same moment without the player's ring, without the player, then without
    // the enemies too: what changes from one picture to the next is each of them.
    const auto shots = showInWindow(
        {shotFile(), shotFile("_without_ring"), shotFile("_without_player"), shotFile("_without_fighters")},
        [&](size_t k) {
            if (k == 0) hideFromView(*ring);
            if (k == 1) hideFromView(*player);
            if (k == 2)
                for (SceneObject* enemy : world_->findAllWithTag(tags::Enemy)) hideFromView(*enemy);
        });
    ASSERT_EQ(shots.size(), 4u);
    const Screenshot& fight = shots[0];
    for (const Screenshot& shot : shots) ASSERT_FALSE(shot.empty());
    expectHealthBarAndClock(fight);
    EXPECT_LT(dominantColour(fight, {fight.width / 2 - 250, fight.height / 2 - 150},
                             {fight.width / 2 + 250, fight.height / 2 + 150})
                  .share,
              0.6)
        << "no panel over the fight";

    const Difference marker = difference(fight, shots[1]), body = difference(shots[1], shots[2]),
                     enemies = difference(shots[2], shots[3]);
    EXPECT_GT(marker.pixels, 300) << "the ring round the player's feet is in sight";
    EXPECT_GE(marker.bottom, body.bottom - 20) << "the ring lies at the player's feet";
    EXPECT_GT(body.pixels, 1500) << "the player is in sight";
    EXPECT_GT(body.inCentreThird, body.pixels * 3 / 4) << "the player stands in the centre third";
    const double tall = body.heightShare(fight.height);
    RecordProperty("player_height_share", std::to_string(tall));
    EXPECT_GT(tall, 0.28) << "the player stands about a third of the screen's height (rows " << body.top
                          << ".." << body.bottom << ")";
    EXPECT_LT(tall, 0.40) << "rows " << body.top << ".." << body.bottom;
    EXPECT_GT(enemies.pixels, 1500) << "the enemy he fights is in sight";
}

TEST_F(GameWindow, AWonLevelEndsOnTheResultsPanel) {
    ASSERT_NO_FATAL_FAILURE(playHeadless());
    ASSERT_TRUE(played_.finished) << "the level did not end within ten minutes of play";
    ASSERT_EQ(level_->outcome(), "won");
    const auto shots = showInWindow({shotFile()});
    ASSERT_EQ(shots.size(), 1u);
    const Screenshot& shot = shots[0];
    ASSERT_FALSE(shot.empty());
    const int w = shot.width, h = shot.height;
    // A large panel of one colour fills the middle, with light writing on it.
    const Dominant panel = dominantColour(shot, {w / 2 - 250, h / 2 - 150}, {w / 2 + 250, h / 2 + 150});
    EXPECT_GT(panel.share, 0.6) << "a results panel in the centre (its colour " << panel.colour.r << ","
                                << panel.colour.g << "," << panel.colour.b << ")";
    EXPECT_GT(shot.count({w / 2 - 380, h / 2 - 280}, {w / 2 + 380, h / 2 + 280}, light), 500)
        << "the panel's title and figures";
}

}  // namespace
}  // namespace sb::test
