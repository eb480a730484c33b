// The HUD's combo count: the player's blows that get through count while each follows the last within
// the window, "N HITS" shows from the second, fades once the window has passed, and blows of anyone
// else leave it alone.
#include "game/hud/combo_counter.hpp"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/ui/text.hpp"

#include "game/fighters/enemy_actions.hpp"
#include "game/fighters/fighter_types.hpp"

#include "tests/hud/hud_fixture.hpp"

namespace sb::test {
namespace {

// The counter of the level HUD's tunings (a 1.5 s window, shown from 2 hits, a 0.5 s fade) on a
// label whose own alpha is 0.9, a player and an enemy.
constexpr const char* kComboScene = R"(
    {"name": "Player", "tag": "Player"},
    {"name": "Thug", "tag": "Enemy"},
    {"name": "Combo", "components": [
       {"type": "ComboCounter", "label": "comboText", "format": "{count} HITS", "window": 1.5,
        "showFrom": 2, "fadeSeconds": 0.5}],
     "children": [
       {"id": "comboText", "name": "ComboText", "active": false,
        "components": [{"type": "Text", "text": "", "color": [1, 0.8, 0.2, 0.9]}]}]}
)";

class ComboCounterTest : public HudTest {
  protected:
    void SetUp() override {
        load(kComboScene);
        counter_ = object("Combo").getComponent<hud::ComboCounter>();
        ASSERT_NE(counter_, nullptr);
        label_ = counter_->label.get();
        ASSERT_NE(label_, nullptr);
    }

    // A blow that gets through to the enemy, thrown by the object at `by`.
    void blowBy(const char* by) {
        blows_.push_back(std::make_unique<fighters::DamageObject>(3, &object(by)));
        fighters::EnemyActions::OnHitTaken.raise(object("Thug"), *blows_.back());
    }
    // The player's blows, each `apart` seconds of game time after the one before.
    void blows(int count, double apart) {
        for (int i = 0; i < count; ++i) {
            if (i > 0) runFor(apart);
            blowBy("Player");
        }
    }
    bool shown() const { return label_->object().activeInHierarchy(); }
    // What a player reads on the HUD: the label's text while it shows, else nothing.
    std::string reads() const { return shown() ? label_->text : std::string(); }

    hud::ComboCounter* counter_ = nullptr;
    Text* label_ = nullptr;

  private:
    std::vector<std::unique_ptr<fighters::DamageObject>> blows_;
};

TEST_F(ComboCounterTest, CountsThePlayersBlowsWithinTheWindowAndShowsFromTheSecond) {
    struct Case {
        const char* what;
        int blows;
        double apart;  // seconds between blows
        int count;     // the chain's count after the last blow
        const char* reads;
    };
    const Case cases[] = {
        {"a single blow is no combo", 1, 0.0, 1, ""},
        {"two quick blows", 2, 0.4, 2, "2 HITS"},
        {"five blows a second apart", 5, 1.0, 5, "5 HITS"},
        {"blows just inside the window", 3, 1.45, 3, "3 HITS"},
        {"blows further apart than the window", 3, 1.6, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        runFor(3.0);  // whatever the last case left has ended and faded
        ASSERT_EQ(counter_->count(), 0);
        ASSERT_FALSE(shown());
        blows(c.blows, c.apart);
        EXPECT_EQ(counter_->count(), c.count);
        EXPECT_EQ(reads(), c.reads);
        frames(1);
        EXPECT_EQ(reads(), c.reads) << "the frame after the blow";
    }
}

TEST_F(ComboCounterTest, BlowsOfAnyoneButThePlayerDoNotCount) {
    blowBy("Thug");
    blowBy("Combo");
    EXPECT_EQ(counter_->count(), 0);
    blowBy("Player");
    blowBy("Thug");
    EXPECT_EQ(counter_->count(), 1);
    EXPECT_FALSE(shown());
}

TEST_F(ComboCounterTest, TheCountHoldsThroughTheWindowThenFadesOutAndANewChainStartsAtOne) {
    blows(3, 0.5);
    ASSERT_EQ(reads(), "3 HITS");
    runFor(1.4);
    EXPECT_EQ(reads(), "3 HITS") << "still within the window";
    EXPECT_FLOAT_EQ(label_->color.a, 0.9f);

    runFor(0.1 + 0.25);  // the window has passed, halfway through the fade
    EXPECT_EQ(counter_->count(), 0) << "the chain has ended";
    EXPECT_EQ(reads(), "3 HITS") << "the last count fades rather than vanishing";
    EXPECT_GT(label_->color.a, 0.9f * 0.3f);
    EXPECT_LT(label_->color.a, 0.9f * 0.7f);
    const float halfway = label_->color.a;
    runFor(0.15);
    EXPECT_LT(label_->color.a, halfway) << "fading on";

    runFor(0.2);
    EXPECT_FALSE(shown()) << "gone once the fade is over";

    blows(2, 0.2);
    EXPECT_EQ(reads(), "2 HITS") << "a new chain counts from one again";
    EXPECT_FLOAT_EQ(label_->color.a, 0.9f) << "at the label's own alpha";
}

TEST_F(ComboCounterTest, ASecondBlowDuringTheFadeStartsAFreshCountAtFullStrength) {
    blows(4, 0.3);
    runFor(1.5 + 0.2);  // fading
    ASSERT_TRUE(shown());
    ASSERT_LT(label_->color.a, 0.9f);
    blowBy("Player");
    EXPECT_EQ(reads(), "4 HITS") << "one blow of the new chain is not yet a combo: the old count fades on";
    blowBy("Player");
    EXPECT_EQ(reads(), "2 HITS");
    EXPECT_FLOAT_EQ(label_->color.a, 0.9f);
    runFor(0.6);
    EXPECT_EQ(reads(), "2 HITS") << "the new chain's window, not the old fade, decides now";
}

using ComboCounterData = HudTest;

TEST_F(ComboCounterData, BadTuningsAreReportedWithTheObjectAndTheCounterStillWorks) {
    LogCapture log;
    load(R"(
        {"name": "Player", "tag": "Player"},
        {"name": "Thug", "tag": "Enemy"},
        {"name": "BadCombo", "components": [
           {"type": "ComboCounter", "label": "badText", "format": "COMBO", "window": -1, "showFrom": 0,
            "fadeSeconds": -2}],
         "children": [{"id": "badText", "name": "BadText", "components": [{"type": "Text"}]}]}
    )");
    for (const char* said : {"\"BadCombo\": window must be above 0", "\"BadCombo\": showFrom must be 1",
                             "\"BadCombo\": fadeSeconds must not be below 0", "has no \"{count}\""})
        EXPECT_TRUE(log.containsFragment(said)) << said;
    auto& bad = component<hud::ComboCounter>("BadCombo");
    EXPECT_FLOAT_EQ(bad.window, 1.5f);
    EXPECT_EQ(bad.showFrom, 1);
    EXPECT_FALSE(bad.label->object().activeSelf()) << "hidden until a blow lands";
    fighters::DamageObject blow(1, &object("Player"));
    fighters::EnemyActions::OnHitTaken.raise(object("Thug"), blow);
    EXPECT_EQ(bad.label->text, "COMBO") << "a format without the number shows as it stands";
    EXPECT_TRUE(bad.label->object().activeSelf());
    frames(1);
    EXPECT_TRUE(bad.label->object().activeSelf()) << "the window holds it";
    runFor(1.6);
    EXPECT_FALSE(bad.label->object().activeSelf()) << "no fade: gone as the window passes";
}

}  // namespace
}  // namespace sb::test
