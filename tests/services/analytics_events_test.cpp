// The analytics events of play: the first start of each new level (through replays, out-of-order
// starts and a level number of 0), every win and every loss of the real level scene, the screen
// resolution and the shop's openings, written to analytics.jsonl beside the store.
#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/scene_object.hpp"
#include "engine/platform/analytics.hpp"
#include "engine/prefs/pref_store.hpp"

#include "game/progression/pref_keys.hpp"
#include "game/services/screen_resolution_analytics.hpp"

#include "tests/services/level_with_promotion.hpp"

namespace sb::test {
namespace {

namespace keys = progression::keys;

// Checks which analytics events play sends, in what order and with which level number. Events are
// reduced to a name and a level, so that a whole run compares as one list. The start events are
// tested in a tiny scene holding only the reporting component, while wins, losses and shop
// openings go through the real level. A stored count decides which level's first start is still
// due, so the order of the loads matters, and it carries over from one load to the next within a
// test.
struct Sent {
    std::string name;
    int level;
    bool operator==(const Sent&) const = default;
};
// GoogleTest finds this operator through the type's namespace and prints readable events when a
// comparison fails.
std::ostream& operator<<(std::ostream& out, const Sent& s) {
    return out << s.name << " " << s.level;
}

class AnalyticsEvents : public LevelWithPromotion {
  protected:
    std::vector<Sent> levelEvents() {
        std::vector<Sent> out;
        // Events without a level number are left out. The check also has to come before the
        // access, since reading a missing key from a const JSON object is not allowed.
        for (const AnalyticsEvent& e : world().system<Analytics>().sent())
            if (e.params.contains("level_number"))
                out.push_back({e.name, e.params["level_number"].get<int>()});
        return out;
    }
    // A scene of its own with the level-start component, as the level's canvas carries it.
    void startLevel(int level) {
        // The number is set before the load, because the component reports while the scene starts.
        progression::game_data::Instance()->level_no = level;
        ASSERT_TRUE(world().scenes().loadSceneNow("level_start"));
        frames(1);
    }
};

TEST_F(AnalyticsEvents, EachLevelsFirstStartInOrderIsReportedOnce) {
    world().resources().addSource(
        "scenes/level_start.json",
        R"({"objects": [{"name": "Canvas", "components": [{"type": "level_Start_analytics"}]}]})");
    // Without the catalogue nothing is sent and the count stays.
    startLevel(1);
    EXPECT_TRUE(levelEvents().empty());
    // The count names the level whose first start is due next, so it is still 1 after an
    // unreported start.
    EXPECT_EQ(world().system<PrefStore>().getInt(keys::level_start_count), 1);

    SceneObject* canvas = world().instantiate("PromotionCanvas");
    ASSERT_NE(canvas, nullptr);
    frames(1);
    ASSERT_NE(world().findWithTag(tags::ads_obj), nullptr)
        << canvas->tag().text() << " " << canvas->activeInHierarchy();
    // The starts with 0 and 1 yield one report for level 1 between them. Level 2 follows, 4 comes
    // too early and is dropped, 3 is reported, the second 3 and the 2 are already behind, and the
    // last 4 is due, which leaves the count at 5.
    for (int level : {0, 1, 2, 4, 3, 3, 2, 4}) startLevel(level);
    EXPECT_EQ(
        levelEvents(),
        (std::vector<Sent>{
            {"sb_Level_Start", 1}, {"sb_Level_Start", 2}, {"sb_Level_Start", 3}, {"sb_Level_Start", 4}}));
    EXPECT_EQ(world().system<PrefStore>().getInt(keys::level_start_count), 5);
}

TEST_F(AnalyticsEvents, EveryWinAndLossOfTheLevelIsReportedAndWrittenBesideTheStore) {
    // Level 1 is opened three times, but its start appears once in the list, because the count has
    // moved on by the second opening.
    for (bool won : {true, true, false}) {
        openLevel(1);
        tapStart();
        frames(1);
        world().send(*world().findWithTag(tags::ingamegui), Name("game_ended"), Value(won));
        frames(1);
    }
    EXPECT_EQ(levelEvents(), (std::vector<Sent>{{"sb_Level_Start", 1},
                                                {"sb_Level_Complete", 1},
                                                {"sb_Level_Complete", 1},
                                                {"sb_Level_Fail", 1}}));

    // The file is read while the world is still alive, so the events must already have been
    // written out and not be held back until shutdown.
    std::ifstream in(userDir().file("analytics.jsonl"));
    std::vector<std::string> names;
    // Each line is a JSON object of its own; parse throws on a broken one, which fails the test.
    for (std::string line; std::getline(in, line);) {
        const nlohmann::json event = nlohmann::json::parse(line);
        names.push_back(event["name"]);
        EXPECT_TRUE(event.contains("params"));
        EXPECT_EQ(event["time"].get<std::string>().back(), 'Z');
    }
    // This list is not filtered by level number, so it also shows that no other event was written.
    EXPECT_EQ(names, (std::vector<std::string>{"sb_Level_Start", "sb_Level_Complete", "sb_Level_Complete",
                                               "sb_Level_Fail"}));
}

TEST_F(AnalyticsEvents, TheShopsOpeningsAndTheMenusScreenResolutionAreReported) {
    openLevel(1);
    tapStart();
    frames(1);
    SceneObject* shop = gui().storePanel();
    ASSERT_NE(shop, nullptr);
    // Each activation of the panel counts as an opening, so two rounds give two events and closing
    // adds none.
    for (int i = 0; i < 2; ++i) {
        shop->setActive(true);
        frames(1);
        shop->setActive(false);
    }
    // openLevel has set 1280x720, so the new size must be in place before the reporting component
    // is added.
    world().system<EventSystem>().setScreenSize({1920.0f, 1080.0f});
    world().createObject("Menu").addComponent<services::screen_resolution_analytics>();
    frames(1);
    std::vector<std::string> names;
    for (const AnalyticsEvent& e : world().system<Analytics>().sent()) names.push_back(e.name);
    EXPECT_EQ(std::count(names.begin(), names.end(), Analytics::kStoreOpened), 2);
    // The event's name ends in a space, and the comparison is exact.
    ASSERT_EQ(names.back(), "ScreenResolution ");
    EXPECT_EQ(world().system<Analytics>().sent().back().params["Width*Height"], "1920x1080");
}

}  // namespace
}  // namespace sb::test
