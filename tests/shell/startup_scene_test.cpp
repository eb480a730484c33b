// The start-up scene: the consent question on a first launch and none after it, the loading bar that
// holds the main menu back for the stored number of seconds, the first-run defaults and what a
// development build changes in them, and the random tip.
#include <set>

#include <gtest/gtest.h>

#include "engine/audio/mixer.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/world.hpp"
#include "engine/host/native_host_services.hpp"
#include "engine/platform/ad_service.hpp"
#include "engine/platform/platform.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/render/ui_drawer.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/touch_driver.hpp"

#include "game/shell/fake_loading.hpp"
#include "game/shell/game_manager1.hpp"
#include "game/shell/preloadingscene.hpp"
#include "game/shell/register_shell_types.hpp"
#include "game/shell/show_random_texts.hpp"

#include "tests/progression/startup_first_values.hpp"
#include "tests/support/run_program.hpp"

namespace sb::test {
namespace {

using shell::fake_loading;
using shell::preloadingscene;

// The fixed step makes durations countable: the stored 6 seconds of the bar are 360 frames.
constexpr double kFrame = 1.0 / 60.0;
constexpr const char* kDialog = "StartupCanvas/ConsentDialog";
constexpr const char* kLoadingPanel = "StartupCanvas/LoadingPanel";

// Stands in for the main menu: enough objects that its background load takes a few frames.
std::string mainMenuFixture() {
    // The marker comes first, so each further object can start with its own comma: i = 0 appends
    // ,{"name": "MenuItem0"}. The total is twice kObjectsPerFrame plus one.
    std::string objects = R"({"name": "MainMenuMarker"})";
    for (size_t i = 0; i < 2 * SceneManager::kObjectsPerFrame; ++i)
        objects += R"(,{"name": "MenuItem)" + std::to_string(i) + R"("})";
    return R"({"objects": [)" + objects + "]}";
}

// A launch of the game on one preference file that outlives the launches.
class StartupSceneTest : public ::testing::Test {
  protected:
    // The launch options and the store's path are static and outlive a test. They are set here
    // before a World exists and cleared again in the destructor, so a development build chosen in
    // one test does not reach the next.
    StartupSceneTest() {
        shell::registerShellTypes();
        Platform::launchOptions() = {};
        PrefStore::useFile(dir_.file("prefs.json"));
    }
    ~StartupSceneTest() override {
        // The World goes first, while its preference path is still set. The temporary folder is a
        // member, so it is removed after this body has run.
        world_.reset();
        PrefStore::useFile({});
        Platform::launchOptions() = {};
    }

    // A launch on a store that has never been written.
    World& firstLaunch() {
        // The World must be closed before the file is removed; one still running could write its
        // values back and the launch would not be a first one.
        world_.reset();
        std::filesystem::remove(dir_.file("prefs.json"));
        return launch();
    }
    // A new World on the same store, with the main-menu stand-in; the scene is not opened yet.
    World& launch(uint64_t seed = 1) {
        // Closed explicitly, because the assignment below builds the new World before it releases
        // the old one, and two would then share the store.
        world_.reset();
        world_ = std::make_unique<World>(WorldOptions{STREETBRAWL_CONTENT_DIR, seed});
        provideHostServices(*world_, nativeHostServices());
        // The start-up scene comes from the real content folder; this source puts a small menu
        // under the name that scene goes on to load.
        world_->resources().addSource("scenes/main_menu.json", mainMenuFixture());
        return *world_;
    }
    // Opens the scene and runs its first frame.
    void open(std::string_view scene = "startup") {
        // A failed ASSERT leaves open() only; the test that called it carries on with its next
        // line.
        ASSERT_TRUE(world_->scenes().loadSceneNow(scene)) << scene;
        frames(1);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world_->frame(kFrame);
    }
    void runFor(double seconds) {
        // Adding up steps of 1/60 can end a hair below the target and cost one frame too many. The
        // 1e-9 margin absorbs that, so one second stays 60 frames.
        const double end = world_->clock().gameTime + seconds - 1e-9;
        while (world_->clock().gameTime < end) world_->frame(kFrame);
    }
    PrefStore& store() { return world_->system<PrefStore>(); }
    AdService& ads() { return world_->system<Advertising>().service(); }
    // find passes over hidden objects, so a null result means hidden or absent. The checks on the
    // dialog and the loading panel rest on this.
    bool shown(const char* path) { return world_->find(path) != nullptr; }
    std::string activeScene() { return world_->scenes().activeSceneName(); }
    // Valid while the start-up scene is loaded; once the menu has replaced it there is no such
    // component to dereference.
    preloadingscene& startup() { return *world_->findObjectOfType<preloadingscene>(); }
    // Call this after the loading panel is shown: the panel is looked up with find, which gives
    // null while it is hidden.
    Image& bar() { return *world_->find(kLoadingPanel)->getComponent<fake_loading>()->buttonToLoad; }
    // Keeps the consent and initialize calls in the order they were made, each joined with its
    // argument, as in "setConsent Deny". Other advertising calls are dropped so they can't upset
    // the comparisons.
    std::vector<std::string> adCallNames() {
        std::vector<std::string> names;
        for (const AdCall& call : ads().calls())
            if (call.name == "setConsent" || call.name == "initialize")
                names.push_back(call.name + " " + call.arg);
        return names;
    }

    TempDir dir_;
    std::unique_ptr<World> world_;
};

TEST_F(StartupSceneTest, AFirstLaunchWaitsOnTheConsentQuestionAndEitherAnswerIsRecordedBeforeTheBarRuns) {
    struct Case {
        const char* button;
        int recorded;
        const char* answer;
    };
    for (const Case c : {Case{"Yes", 1, "Accept"}, Case{"No", 2, "Deny"}}) {
        SCOPED_TRACE(c.button);
        // Wiping the store for each button matters: the answer recorded in the first round would
        // otherwise keep the question from appearing in the second.
        firstLaunch();
        open();
        EXPECT_TRUE(shown(kDialog));
        EXPECT_FALSE(shown(kLoadingPanel));
        // No time-out: the menu stays back however long the question waits, loaded as it may be.
        runFor(30.0);
        EXPECT_TRUE(shown(kDialog));
        EXPECT_EQ(activeScene(), "startup");
        EXPECT_FALSE(ads().isInitialized());
        EXPECT_FALSE(store().hasKey("UserConsent"));

        TouchDriver touch(*world_, kFrame);
        ASSERT_TRUE(touch.press(std::string(kDialog) + "/ConsentBox/" + c.button));
        EXPECT_EQ(store().getInt("UserConsent"), c.recorded);
        // The order in this list is part of the check: the consent has to be set before the
        // service is initialized.
        EXPECT_EQ(adCallNames(), (std::vector<std::string>{std::string("setConsent ") + c.answer,
                                                           std::string("initialize ") + c.answer}));
        EXPECT_FALSE(shown(kDialog));
        ASSERT_TRUE(shown(kLoadingPanel));
        frames(2);
        // Two frames of a 360-frame bar fill about 0.006. The upper bound of 0.1 stands for 0.6
        // seconds, which shows that the 30 seconds of waiting did not count towards the bar.
        EXPECT_GT(bar().fillAmount(), 0.0f);
        EXPECT_LT(bar().fillAmount(), 0.1f);

        // With the two frames above this makes about 5.53 seconds, still short of 6; one more
        // second passes it.
        runFor(5.5);
        EXPECT_EQ(activeScene(), "startup") << "the bar takes the stored 6 seconds";
        runFor(1.0);
        EXPECT_EQ(activeScene(), "main_menu");
        EXPECT_TRUE(shown("MainMenuMarker"));
    }
}

TEST_F(StartupSceneTest, ALaterLaunchAsksNothingAndStartsTheBarAtOnce) {
    launch();
    open();
    TouchDriver(*world_, kFrame).press(std::string(kDialog) + "/ConsentBox/No");

    // launch() keeps the store, where firstLaunch() would wipe it, so this World finds the
    // recorded refusal.
    launch();
    open();
    EXPECT_FALSE(shown(kDialog));
    EXPECT_TRUE(shown(kLoadingPanel));
    // The new World has a call list of its own, and it holds no setConsent: a stored answer goes
    // straight into initialize.
    EXPECT_EQ(adCallNames(), std::vector<std::string>{"initialize Deny"});
    EXPECT_EQ(store().getInt("UserConsent"), 2);
    runFor(6.1);
    EXPECT_EQ(activeScene(), "main_menu");
}

TEST_F(StartupSceneTest, ALaterLaunchPlaysAtTheVolumesThePlayerStored) {
    launch();
    open();
    // The two volumes differ from each other and from the first-run 0.5, so swapped groups or a
    // default put back in place would both fail.
    store().setFloat("music_value", 0.3f);
    store().setFloat("sound_value", 0.8f);

    launch();
    open();
    EXPECT_FLOAT_EQ(world_->system<Mixer>().groupVolume("music"), 0.3f);
    EXPECT_FLOAT_EQ(world_->system<Mixer>().groupVolume("sfx"), 0.8f);
}

TEST_F(StartupSceneTest, OnlyTheFirstAnswerCountsWhenBothComeAtOnce) {
    launch();
    open();
    // The methods are called directly because the dialog closes after one press. The refusal is
    // recorded as 2; the acceptance and the extra consent_taken that follow change neither the
    // stored value nor the list of advertising calls.
    startup().yes_consent(false);
    startup().yes_consent(true);
    startup().consent_taken();
    EXPECT_EQ(store().getInt("UserConsent"), 2);
    EXPECT_EQ(adCallNames(), (std::vector<std::string>{"setConsent Deny", "initialize Deny"}));
}

TEST_F(StartupSceneTest, AStoredDurationOfTwoSecondsFillsTheBarInTwoSecondsAndOnlyThenLetsTheMenuIn) {
    launch();
    // Stored after the World exists but before the scene opens, since the scene reads the duration
    // and the consent as it starts.
    store().setFloat("fake_loading_time_factor", 2.0f);
    store().setInt("UserConsent", 1);
    open();
    runFor(1.0);
    // One second of two is half the bar. The tolerance of 0.02 equals 0.04 seconds, a little over
    // two frames.
    EXPECT_NEAR(bar().fillAmount(), 0.5f, 0.02f);
    runFor(0.9);
    EXPECT_NEAR(bar().fillAmount(), 0.95f, 0.02f);
    // The menu has long been loaded and is only held back.
    ASSERT_TRUE(startup().asyncOperation);
    // A finished load that may not activate yet rests at 0.9; the rest follows when activation is
    // allowed.
    EXPECT_FLOAT_EQ(startup().asyncOperation->progress(), 0.9f);
    EXPECT_FALSE(startup().asyncOperation->allowActivation());
    EXPECT_EQ(activeScene(), "startup");

    // The three runs add up to 1.0 + 0.9 + 0.15 = 2.05 seconds, just past the stored duration.
    runFor(0.15);
    EXPECT_EQ(activeScene(), "main_menu");
}

TEST_F(StartupSceneTest, NowStartLetsTheMenuInWithoutWaitingForTheBar) {
    launch();
    store().setInt("UserConsent", 1);
    open();
    frames(5);  // the menu's load is done and held
    startup().now_start();
    // Seven frames have run since the opening one, far fewer than the bar needs, so now_start must
    // be what let the menu in.
    frames(2);
    EXPECT_EQ(activeScene(), "main_menu");
}

TEST_F(StartupSceneTest, AFreshStoreGetsTheFirstRunDefaultsAndARelaunchKeepsWhatIsStored) {
    launch();
    // Both volumes are moved away from 0.5 first, so the checks below prove that opening the scene
    // sets them.
    shell::GameManager1::setMusicVolume(0.2f);
    shell::GameManager1::setSoundVolume(0.3f);
    open();
    PrefMap expected = test::kStartupFirstValues;
    expected["dev_rel"] = 1;  // the scene's release-date check: today is past the release date
    // The whole map is compared, so an unexpected extra key fails just as a missing or wrong one
    // does.
    EXPECT_EQ(store().values(), expected);
    EXPECT_FLOAT_EQ(shell::GameManager1::music_volume(), 0.5f);
    EXPECT_FLOAT_EQ(shell::GameManager1::sound_volume(), 0.5f);
    EXPECT_FALSE(*preloadingscene::ignore_country);

    store().setInt("total_coins", 345);
    store().setInt("tut", 5);
    store().setFloat("music_value", 0.8f);
    store().setInt("UserConsent", 1);
    frames(1);  // the store is written at the end of the frame
    PrefMap played = store().values();

    launch();
    open();
    // The relaunch may neither add a key nor put one back to its default; 345 coins, for example,
    // must not return to the first-run amount.
    EXPECT_EQ(store().values(), played);
    EXPECT_EQ(store().getInt("total_coins"), 345);
}

// Builds the box the two rectangles share and asks for more than half a pixel of it on both axes.
// Widths 0 to 100 and 99.7 to 200 share 0.3, which counts as touching; rectangles that lie apart
// give a negative size and also return false.
bool overlap(const UiRect& a, const UiRect& b) {
    const glm::vec2 lo = glm::max(a.min, b.min), hi = glm::min(a.max(), b.max());
    return hi.x - lo.x > 0.5f && hi.y - lo.y > 0.5f;
}

// What the player reads and presses lies on the screen, and the parts of a screen keep off one
// another, from a 4:3 tablet to a 21:9 phone.
TEST_F(StartupSceneTest, TheQuestionAndTheBarStayWholeOnScreensFromFourByThreeToTwentyOneByNine) {
    // The position of a part has a meaning for the checks below: entry 0 is held against the title
    // and against entry 3, and entry 1 against entry 2. A reordered list would compare the wrong
    // pairs.
    struct Screen {
        const char* parts[4];
    };
    const char* const title = "StartupCanvas/Title";
    const Screen question{{"StartupCanvas/ConsentDialog/ConsentBox",
                           "StartupCanvas/ConsentDialog/ConsentBox/Yes",
                           "StartupCanvas/ConsentDialog/ConsentBox/No", "StartupCanvas/Subtitle"}};
    const Screen loading{{"StartupCanvas/LoadingPanel/LoadingString",
                          "StartupCanvas/LoadingPanel/LoadingBarBg", "StartupCanvas/LoadingPanel/Tip",
                          "StartupCanvas/Subtitle"}};
    launch();
    open();
    // The question has to be measured first, because pressing Yes replaces it with the loading
    // panel for the rest of this launch.
    for (const Screen* shownScreen : {&question, &loading}) {
        if (shownScreen == &loading)
            TouchDriver(*world_, kFrame).press(std::string(kDialog) + "/ConsentBox/Yes");
        frames(1);
        // The ratios run from 960 / 720 = 1.33 through 1.78 and 2.22 to 1680 / 720 = 2.33, which
        // is 21:9.
        for (const glm::ivec2 size : {glm::ivec2(960, 720), glm::ivec2(1024, 768), glm::ivec2(1280, 720),
                                      glm::ivec2(2400, 1080), glm::ivec2(1680, 720)}) {
            SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
            // Lays the interface out for this size; the rectangles read below are compared in its
            // pixels, so this must come before them.
            world_->system<UiDrawer>().build(size);
            std::vector<std::pair<std::string, UiRect>> boxes;
            for (const char* path : shownScreen->parts) {
                SceneObject* part = world_->find(path);
                ASSERT_NE(part, nullptr) << path;
                const UiRect box = part->getComponent<RectTransform>()->screenRect();
                EXPECT_GE(box.min.x, -0.5f) << path;
                EXPECT_GE(box.min.y, -0.5f) << path;
                EXPECT_LE(box.max().x, static_cast<float>(size.x) + 0.5f) << path;
                EXPECT_LE(box.max().y, static_cast<float>(size.y) + 0.5f) << path;
                boxes.emplace_back(path, box);
            }
            const UiRect titleBox = world_->find(title)->getComponent<RectTransform>()->screenRect();
            EXPECT_FALSE(overlap(boxes[0].second, titleBox)) << boxes[0].first;
            // On the question screen these are the two buttons, on the loading screen the bar and
            // the tip. The buttons are not compared with entry 0, the box that contains them.
            EXPECT_FALSE(overlap(boxes[1].second, boxes[2].second))
                << boxes[1].first << " and " << boxes[2].first;
            EXPECT_FALSE(overlap(boxes[0].second, boxes[3].second)) << boxes[0].first << " and the subtitle";
        }
    }
}

// The start-up component alone, its development-build options set from the data.
std::string startupFixture(bool doNotIncreaseCoins) {
    // The JSON is cut where the flag's value belongs, and true or false is put in as a bare word.
    // Dialog and panel are empty inactive objects, enough for the component's two references.
    return std::string(R"({"objects": [
      {"id": "s", "name": "Startup", "components": [
        {"type": "preloadingscene", "loading_panel": "p", "dialog": "d", "doNotIncreaseCoins": )") +
           (doNotIncreaseCoins ? "true" : "false") + R"(}]},
      {"id": "d", "name": "Dialog", "active": false},
      {"id": "p", "name": "Panel", "active": false}]})";
}

TEST_F(StartupSceneTest, ADevelopmentBuildStartsRichAndWithoutTheCountryGate) {
    // doNotIncreaseCoins has an effect in a development build alone, where it turns 999999 coins
    // into 20. Without one, both rows give 10 and the country gate stays in force.
    struct Case {
        bool developmentBuild;
        bool doNotIncreaseCoins;
        int coins;
        bool ignoreCountry;
    };
    const Case cases[] = {
        {true, false, 999999, true},
        {true, true, 20, true},
        {false, false, 10, false},
        {false, true, 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "development " << c.developmentBuild << ", doNotIncreaseCoins "
                                        << c.doNotIncreaseCoins);
        Platform::launchOptions().developmentBuild = c.developmentBuild;
        // The starting coins are written to a store that has none, so it is wiped for each row;
        // the amount of the row before would otherwise stay.
        firstLaunch();
        *preloadingscene::ignore_country = !c.ignoreCountry;
        // Each launch makes a new World with its own resources, so the fixture has to be added
        // again after it.
        world_->resources().addSource("scenes/startup_fixture.json", startupFixture(c.doNotIncreaseCoins));
        open("startup_fixture");
        EXPECT_EQ(store().getInt("total_coins"), c.coins);
        EXPECT_EQ(*preloadingscene::ignore_country, c.ignoreCountry);
        EXPECT_EQ(startup().can_ignour_country, c.ignoreCountry);
    }
}

TEST_F(StartupSceneTest, ADevelopmentBuildLeavesTheCoinsOfAStoreThatHasThem) {
    launch();
    store().setInt("total_coins", 55);
    // The frame writes the store to its file, from which the second launch reads the 55 coins.
    frames(1);
    Platform::launchOptions().developmentBuild = true;
    launch();
    world_->resources().addSource("scenes/startup_fixture.json", startupFixture(false));
    open("startup_fixture");
    EXPECT_EQ(store().getInt("total_coins"), 55);
}

// A tip line whose text sits on its own object, and one that names a text elsewhere.
const char* kTipScene = R"({"objects": [
    {"name": "OwnText", "components": [{"type": "Text"},
      {"type": "show_random_texts", "texts": ["punch", "kick", "grab", "jump"]}]},
    {"name": "NamedText", "components": [
      {"type": "show_random_texts", "my_text": "label", "texts": ["only"]}]},
    {"id": "label", "name": "Label", "components": [{"type": "Text", "text": "before"}]}]})";

TEST_F(StartupSceneTest, ATipIsOneEntryOfTheListChosenBySeededChance) {
    launch();
    world_->resources().addSource("scenes/tips.json", kTipScene);
    const std::vector<std::string> texts = {"punch", "kick", "grab", "jump"};
    std::set<int> picked;
    std::map<uint64_t, std::string> firstPickOfSeed;
    // The first round notes what each of the 40 seeds picks, and the second runs the same seeds
    // and expects the same tips.
    for (int round = 0; round < 2; ++round) {
        for (uint64_t seed = 1; seed <= 40; ++seed) {
            // Seeded right before the scene opens, because the tip is drawn during its first
            // frame; a draw in between would shift the result.
            Random::seed(seed);
            open("tips");
            auto* tip = world_->find("OwnText")->getComponent<shell::show_random_texts>();
            ASSERT_GE(tip->random_number, 0);
            ASSERT_LT(tip->random_number, 4);
            const std::string& text = world_->find("OwnText")->getComponent<Text>()->text;
            EXPECT_EQ(text, texts[static_cast<size_t>(tip->random_number)]);
            picked.insert(tip->random_number);
            if (round == 0)
                firstPickOfSeed[seed] = text;
            else
                EXPECT_EQ(text, firstPickOfSeed[seed]) << "seed " << seed << " picks the same tip again";
            // A list of one entry leaves nothing to chance, so this checks the target instead: the
            // text goes to the label named by my_text and replaces "before".
            EXPECT_EQ(world_->find("Label")->getComponent<Text>()->text, "only");
        }
    }
    // The seeds are fixed, so this outcome is the same on each run and does not fail by bad luck.
    EXPECT_EQ(picked, (std::set<int>{0, 1, 2, 3})) << "every entry can come up";
}

TEST_F(StartupSceneTest, TheStartupSceneOfTheContentIsTheOneAPlainStartOpens) {
    launch();
    auto text = world_->resources().readText("settings/startup.json");
    ASSERT_TRUE(text);
    // The setting is searched for as plain text, spacing included, so reformatting that file would
    // fail this check though its meaning stayed the same.
    EXPECT_NE(text->find(R"("scene": "startup")"), std::string::npos) << *text;
    open();
    EXPECT_TRUE(shown("StartupCanvas/Title"));
    auto* tip = world_->find(kLoadingPanel);
    EXPECT_EQ(tip, nullptr) << "the tip and bar wait behind the consent question";
    TouchDriver(*world_, kFrame).press(std::string(kDialog) + "/ConsentBox/Yes");
    frames(1);
    const Text* shownTip = world_->find(std::string(kLoadingPanel) + "/Tip")->getComponent<Text>();
    EXPECT_FALSE(shownTip->text.empty());
}

}  // namespace
}  // namespace sb::test
