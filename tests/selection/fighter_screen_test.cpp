// The fighter screen of the real main menu, by touches: what a fresh store shows, buying a fighter
// with enough, exactly enough and too few coins or a price label that is no number, browsing round
// both ways, the choice kept over a reload of the menu, and the showroom fighter that runs in, lands
// and turns when dragged.
#include <glm/gtc/quaternion.hpp>

#include <gtest/gtest.h>

#include "engine/anim/animator.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/touch_driver.hpp"

#include "game/progression/pref_keys.hpp"

#include "tests/shell/menu_fixture.hpp"

namespace sb::test {
namespace {

namespace keys = progression::keys;

// The count is captured by value because the lambda outlives this call: FighterScreen hands it on
// to the RealMenuScene constructor.
std::function<void(PrefStore&)> returningWith(int coins) {
    return [coins](PrefStore& store) {
        store.setInt(keys::language_selected, 1);
        store.setInt(keys::total_coins, coins);
        store.setInt(keys::Character_Selected, 1);  // the start-up scene's first value
    };
}

class FighterScreen : public RealMenuScene {
  public:
    // Each test starts on the fighter panel, one press into the menu. The checks are EXPECT
    // because gtest's ASSERT macros cannot be used in a constructor, so a failed press is recorded
    // and the test body still runs.
    explicit FighterScreen(int coins) : RealMenuScene(returningWith(coins)) {
        EXPECT_TRUE(press("Play"));
        EXPECT_TRUE(shown("CharacterSelectionPanel"));
    }
    // The Text component is dereferenced unchecked, so the name must be that of an object that
    // carries one.
    std::string text(std::string_view name) { return object(name).getComponent<Text>()->text; }
    // The fighter whose card shows.
    int cardShown() {
        // 0 means no card and -1 more than one: with cards 2 and 3 up, card goes 0, 2, -1, and
        // once at -1 it stays there. A match with n therefore also proves that the other cards are
        // hidden.
        int card = 0;
        for (int n = 1; n <= 4; ++n)
            if (shown("Fighter_" + std::to_string(n))) card = card ? -1 : n;
        return card;
    }
};

TEST(FighterScreen, AFreshStoreOwnsTheFirstFighterAndShowsTheOthersLockedWithTheirPrices) {
    FighterScreen screen(10);
    EXPECT_EQ(screen.cardShown(), 1);
    EXPECT_TRUE(screen.shown("Owned_1"));
    EXPECT_FALSE(screen.shown("Locked_1"));
    EXPECT_EQ(screen.text("FightersCoinsText"), "10");
    // Indexed by fighter number; the two empty entries only fill places 0 and 1, which the loop
    // from 2 never reads.
    const char* prices[] = {"", "", "80", "250", "500"};
    for (int n = 2; n <= 4; ++n) {
        ASSERT_TRUE(screen.press("NextFighter"));
        EXPECT_EQ(screen.cardShown(), n);
        EXPECT_TRUE(screen.shown("Locked_" + std::to_string(n))) << n;
        EXPECT_FALSE(screen.shown("Owned_" + std::to_string(n))) << n;
        EXPECT_EQ(screen.text("Price_" + std::to_string(n)), prices[n]);
        EXPECT_EQ(screen.prefs().getInt(progression::charactersUnlockedKey(n)), 0);
    }
    EXPECT_EQ(screen.prefs().getInt(progression::charactersUnlockedKey(1)), 1);
}

// A refusal comes in two kinds, so messageShown is a column of its own: too few coins brings the
// message up, an unreadable price does not.
struct Purchase {
    // Becomes the test's name suffix, so it must be unique and made of letters and digits.
    const char* name;
    int coins;
    const char* priceLabel;  // what the buy button's label says (the scene's "80" unless replaced)
    bool bought;
    int coinsAfter;
    bool messageShown;
};

class FighterPurchases : public ::testing::TestWithParam<Purchase> {};

TEST_P(FighterPurchases, PayTheLabelsPriceOrStoreNothing) {
    const Purchase& c = GetParam();
    FighterScreen screen(c.coins);
    ASSERT_TRUE(screen.press("NextFighter"));
    // Null keeps the scene's label while "" is a real replacement, so the pointer is tested and
    // not the text. The label has to change before the press on Buy_2 for the purchase to go by
    // it.
    if (c.priceLabel) screen.object("Price_2").getComponent<Text>()->setText(c.priceLabel);
    ASSERT_TRUE(screen.press("Buy_2"));
    screen.frames(1);

    PrefStore& prefs = screen.prefs();
    EXPECT_EQ(prefs.getInt(keys::total_coins), c.coinsAfter);
    EXPECT_EQ(prefs.getInt(progression::charactersUnlockedKey(2)), c.bought ? 1 : 0);
    // Buying also chooses: no select button is pressed here, yet both selection keys move to 2.
    // After a refusal both must still read 1.
    EXPECT_EQ(prefs.getInt(keys::character_sel_1), c.bought ? 2 : 1);
    EXPECT_EQ(prefs.getInt(keys::Character_Selected), c.bought ? 2 : 1);
    EXPECT_EQ(screen.shown("NotEnoughCoins"), c.messageShown);
    if (c.bought) {
        EXPECT_TRUE(screen.shown("Owned_2")) << "the card shows the fighter owned at once";
        EXPECT_EQ(screen.text("FightersCoinsText"), std::to_string(c.coinsAfter));
    }
    if (c.messageShown) {
        EXPECT_EQ(screen.cardShown(), 0) << "the message takes the card's place";
        ASSERT_TRUE(screen.press("NotEnoughOk"));
        EXPECT_FALSE(screen.shown("NotEnoughCoins"));
        // Closing the message leads back to the card the player was on, not to the first one.
        EXPECT_EQ(screen.cardShown(), 2);
    }
}

// Against a price of 80, 250 coins leave 170, 80 leave 0 and 79 are refused. "8O" ends in a
// letter: a parser that stopped there would charge 8 and leave 242. Both bad labels come with 250
// coins, so lack of money cannot be what stops them.
INSTANTIATE_TEST_SUITE_P(Cases, FighterPurchases,
                         ::testing::Values(Purchase{"MoreThanThePrice", 250, nullptr, true, 170, false},
                                           Purchase{"ExactlyThePrice", 80, nullptr, true, 0, false},
                                           Purchase{"OneCoinShort", 79, nullptr, false, 79, true},
                                           Purchase{"APriceThatIsNoWholeNumber", 250, "8O", false, 250,
                                                    false},
                                           Purchase{"AnEmptyPriceLabel", 250, "", false, 250, false}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST(FighterScreen, BrowsingGoesRoundBothWays) {
    FighterScreen screen(10);
    ASSERT_TRUE(screen.press("PrevFighter"));
    EXPECT_EQ(screen.cardShown(), 4) << "back from the first is the last";
    ASSERT_TRUE(screen.press("NextFighter"));
    EXPECT_EQ(screen.cardShown(), 1) << "on from the last is the first";
    EXPECT_EQ(screen.prefs().getInt(keys::character_sel_1), 1) << "browsing chooses nothing";
}

TEST(FighterScreen, TheBoughtFighterIsStillTheChoiceWhenTheMenuLoadsAgain) {
    FighterScreen screen(100);
    ASSERT_TRUE(screen.press("NextFighter"));
    ASSERT_TRUE(screen.press("Buy_2"));
    ASSERT_TRUE(screen.press("Select_2"));
    EXPECT_TRUE(screen.shown("LevelSelectionPanel"));

    // The new load puts the menu back at its start, so Play is pressed again and objects are
    // looked up by name afresh. The 20 coins checked at the end are 100 less one price of 80, so
    // the reload must not charge again.
    ASSERT_TRUE(screen.world().scenes().loadSceneNow("main_menu"));
    screen.frames(2);
    ASSERT_TRUE(screen.press("Play"));
    EXPECT_EQ(screen.cardShown(), 2);
    EXPECT_TRUE(screen.shown("Owned_2"));
    EXPECT_EQ(screen.prefs().getInt(keys::character_sel_1), 2);
    EXPECT_EQ(screen.prefs().getInt(keys::total_coins), 20);
}

TEST(FighterScreen, TheShowroomFighterRunsInLandsWithDustAndTurnsWhenDragged) {
    FighterScreen screen(10);
    // This reference is used again after the switch to the second fighter, so it relies on the
    // first being deactivated and not destroyed.
    SceneObject& rex = screen.object("ShowroomFighter1");
    EXPECT_TRUE(rex.activeInHierarchy());
    for (int n = 2; n <= 4; ++n) EXPECT_FALSE(screen.shown("ShowroomFighter" + std::to_string(n)));
    Animator* look = rex.child(0).getComponent<Animator>();
    ASSERT_NE(look, nullptr);
    bool dust = false;
    // Looks after every frame, so dust that lasts only briefly is still caught; the cap of 120
    // frames makes a missing landing fail instead of looping for ever.
    for (int i = 0; i < 120 && !dust; ++i) {
        screen.frames(1);
        dust = screen.world().find("DustLand") != nullptr;
    }
    EXPECT_TRUE(dust) << "the landing kicks up dust";
    EXPECT_TRUE(look->getBool("land"));
    screen.frames(90);
    const glm::vec3 middle = screen.object("ShowroomMiddle").transform().position();
    EXPECT_NEAR(rex.transform().position().x, middle.x, 0.25f) << "he runs to the middle";
    EXPECT_FALSE(look->getBool("run"));

    // The next fighter comes in in his place.
    ASSERT_TRUE(screen.press("NextFighter"));
    EXPECT_FALSE(rex.activeInHierarchy());
    EXPECT_TRUE(screen.shown("ShowroomFighter2"));

    // A drag to the right turns the shown fighter; his facing changes in steps of ten degrees.
    SceneObject& mia = screen.object("ShowroomFighter2");
    // Lets the second fighter finish coming in before his rotation is sampled, so that the angle
    // measured below comes from the drag.
    screen.frames(120);
    const glm::quat before = mia.transform().rotation();
    TouchDriver touch(screen.world());
    ASSERT_TRUE(touch.touchDown(screen.object("ShowroomDrag").path()));
    glm::vec2 centre;
    ASSERT_TRUE(touch.centreOf(screen.object("ShowroomDrag").path(), centre));
    touch.dragTo(centre + glm::vec2(120.0f, 0.0f), 6);
    touch.release();
    // The inverse of the old rotation times the new one is the turn between them; its angle gives
    // the size of that turn, not its direction.
    const float turned = glm::degrees(glm::angle(glm::inverse(before) * mia.transform().rotation()));
    // Needed beside the next check, which a fighter who never turned would pass, as 0 is a
    // multiple of ten too.
    EXPECT_GT(turned, 9.0f);
    // The half degree is added so that a turn just under a multiple does not wrap: 29.95 gives
    // 0.45 here but 9.95 without it. Turns from 0.5 below to 0.6 above a multiple of ten pass,
    // while 35 gives 5.5 and fails.
    EXPECT_NEAR(std::fmod(turned + 0.5f, 10.0f), 0.5f, 0.6f) << turned;
}

}  // namespace
}  // namespace sb::test
