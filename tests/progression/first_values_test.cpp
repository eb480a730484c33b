// The key table and the first-value fills of the start-up scene, the main menu and a level.
#include "game/progression/first_values.hpp"

#include <set>

#include <gtest/gtest.h>

#include "engine/core/world.hpp"
#include "engine/prefs/pref_store.hpp"

#include "game/progression/pref_keys.hpp"

#include "tests/progression/startup_first_values.hpp"
#include "tests/support/run_program.hpp"

namespace sb::progression {
namespace {

// Runs the first-value fills on a PrefStore kept in a JSON file of the test's own, then checks the
// key table without a World. launch() stands for a start of the game: it drops the old World and
// takes the store from a new one, so the file carries values from one launch to the next. The
// fills run in the order start-up, main menu, level, and a value already stored wins over a first
// value. The constructor names the file before a World exists, and the destructor takes the name
// back.
class FirstValuesTest : public ::testing::Test {
  protected:
    FirstValuesTest() { PrefStore::useFile(dir_.file("prefs.json")); }
    ~FirstValuesTest() override { PrefStore::useFile({}); }

    PrefStore& launch() {
        // The old World is destroyed before the new one is built; with the assignment alone, both
        // would exist for a moment over the same file. A store reference from an earlier launch()
        // dangles from here on.
        world_.reset();
        world_ = std::make_unique<World>();
        return world_->system<PrefStore>();
    }
    void endFrame() { world_->frame(1.0 / 60.0); }

    test::TempDir dir_;
    // Declared after dir_, so it is destroyed first, while the directory still exists.
    std::unique_ptr<World> world_;
};

TEST_F(FirstValuesTest, AFirstLaunchEndsTheStartupSceneWithTheDocumentedValues) {
    PrefStore& store = launch();
    StartupFillResult filled = fillStartupDefaults(store, {startupCoins(false, false), false});
    EXPECT_TRUE(filled.musicVolumeFilled);
    EXPECT_TRUE(filled.soundVolumeFilled);
    // The whole map is compared, so a key too many fails as surely as a missing or wrong one.
    EXPECT_EQ(store.values(), test::kStartupFirstValues);
}

TEST_F(FirstValuesTest, AFirstLevelAfterTheMainMenuGetsOnlyTheButtKicks) {
    PrefStore& store = launch();
    fillStartupDefaults(store, {});
    fillMainMenuDefaults(store);
    EXPECT_EQ(store.getString("Music"), "no");
    EXPECT_EQ(store.getString("Sound"), "no");
    EXPECT_TRUE(store.hasKey("first_time"));
    // Runs last, as a level comes after the menu; the power kills and medic packs still read 0
    // afterwards, and only the Butt Kicks come out at 2.
    fillLevelItemDefaults(store);
    EXPECT_EQ(store.getInt("Intant_Power_Kill"), 0);
    EXPECT_EQ(store.getInt("Player_Medic"), 0);
    EXPECT_EQ(store.getInt("Butt_Kicks"), 2);
}

TEST_F(FirstValuesTest, ARelaunchKeepsEveryStoredValue) {
    PrefStore& first = launch();
    fillStartupDefaults(first, {});
    fillMainMenuDefaults(first);
    fillLevelItemDefaults(first);
    // A played game: coins spent and earned, settings changed, a level unlocked.
    first.setInt("total_coins", 0);
    first.setFloat("music_value", 0.2f);
    first.setString("Music", "yes");
    // A stored 0 counts as a value: the later level fill must not raise it back to the first value
    // of 2.
    first.setInt("Butt_Kicks", 0);
    first.setInt("levels_unlocked", 4);
    endFrame();
    // A copy, since the next launch() destroys the World that owns `first`.
    const PrefMap played = first.values();

    // Even a development build, whose fresh-store coins are 999999, leaves the stored ones alone.
    PrefStore& again = launch();
    StartupFillResult filled = fillStartupDefaults(again, {startupCoins(true, false), true});
    fillMainMenuDefaults(again);
    fillLevelItemDefaults(again);
    EXPECT_FALSE(filled.musicVolumeFilled);
    EXPECT_FALSE(filled.soundVolumeFilled);
    EXPECT_EQ(again.values(), played);
    EXPECT_EQ(again.getInt("total_coins"), 0);
}

TEST_F(FirstValuesTest, BuildKindAndRatePromptDecideTheStartupCoinsAndRateAnswer) {
    struct Case {
        bool development, doNotIncreaseCoins, directRateUs;
        int coins, rateAnswer;
    };
    // The second flag matters to a development build only: 999999 coins become 20 with it, while a
    // release build gets 10 either way. The third flag alone turns the rate answer from -1 to 1.
    const std::vector<Case> cases = {
        {false, false, false, 10, -1},
        {false, true, true, 10, 1},
        {true, false, false, 999999, -1},
        {true, true, false, 20, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.development) + std::to_string(c.doNotIncreaseCoins) +
                     std::to_string(c.directRateUs));
        world_.reset();
        // Removed between the two Worlds, because a fill keeps what is stored: a file left by an
        // earlier case would hold on to that case's coins and rate answer.
        std::filesystem::remove(dir_.file("prefs.json"));
        PrefStore& store = launch();
        fillStartupDefaults(store, {startupCoins(c.development, c.doNotIncreaseCoins), c.directRateUs});
        EXPECT_EQ(store.getInt("total_coins"), c.coins);
        EXPECT_EQ(store.getInt("yes_no_rate_us"), c.rateAnswer);
    }
}

TEST(PrefKeyTable, NamesAreUniqueAndFirstValuesHaveTheKeysType) {
    std::set<std::string_view> names;
    for (const PrefKeyInfo& info : prefKeyTable()) {
        SCOPED_TRACE(std::string(info.name));
        // insert() reports false in `second` when the name is already in the set, which is how a
        // duplicate shows.
        EXPECT_TRUE(names.insert(info.name).second);
        for (const FirstValue& f : info.firstValues) EXPECT_EQ(prefTypeOf(f.value), info.type);
    }
    // Adding or removing a key in the table means changing this count too.
    EXPECT_EQ(names.size(), 41u);
}

TEST(PrefKeyTable, ComposedKeysAreJoinedAsPlainDecimalTextAndFoundByTheirPrefix) {
    struct Case {
        std::string key;
        std::string_view entry;
    };
    // "weapon_sel_1" also begins with the prefix "weapon_", yet it must be found as its own entry,
    // so a full name goes before a prefix.
    const std::vector<Case> cases = {
        {charactersUnlockedKey(3), "characters_unlocked_"},
        {weaponsUnlockedKey(12), "weapons_unlocked_"},
        {weaponStatisticKey(2, "damage"), "weapon_"},
        {"weapon_sel_1", "weapon_sel_1"},
        {"total_coins", "total_coins"},
    };
    EXPECT_EQ(charactersUnlockedKey(3), "characters_unlocked_3");
    EXPECT_EQ(weaponStatisticKey(10, "clipsize"), "weapon_10_clipsize");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const PrefKeyInfo* info = findPrefKey(c.key);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->name, c.entry);
    }
    // A prefix is no key by itself: a number has to follow it, so neither the bare "weapon_" nor
    // an index of "x" is found.
    EXPECT_EQ(findPrefKey("weapon_"), nullptr);
    EXPECT_EQ(findPrefKey("weapons_unlocked_x"), nullptr);
    EXPECT_EQ(findPrefKey("coins"), nullptr);
}

}  // namespace
}  // namespace sb::progression
