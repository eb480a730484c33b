// Singleton lookup through game_data, and game_data's stored getters.
#include "game/progression/game_data.hpp"

#include <gtest/gtest.h>

#include "engine/core/scene_manager.hpp"
#include "engine/prefs/pref_store.hpp"

#include "tests/support/run_program.hpp"
#include "tests/support/world_fixture.hpp"

namespace sb::progression {
namespace {

// Sets up three in-memory scenes that differ in how many game_data records they place: two, one or
// none. The level numbers 4 and 7 differ from the 1 of a newly created record, so a test can tell
// which record it was given.
class GameDataTest : public test::WorldTest {
  protected:
    GameDataTest() {
        // Comes before any load, because the scenes name the component by its type string.
        registerProgressionTypes();
        PrefStore::useFile(dir_.file("prefs.json"));
        world().resources().addSource("scenes/two_records.json", R"({"objects": [
            {"name": "RecordA", "components": [{"type": "game_data", "level_no": 4}]},
            {"name": "RecordB", "components": [{"type": "game_data"}]}]})");
        world().resources().addSource("scenes/one_record.json", R"({"objects": [
            {"name": "Placed", "components": [{"type": "game_data", "level_no": 7}]}]})");
        world().resources().addSource("scenes/empty.json", R"({"objects": []})");
    }
    ~GameDataTest() override { PrefStore::useFile({}); }

    // A failed ASSERT leaves only this helper, not the calling test, so the test's own checks
    // still run after a failed load.
    void load(const char* scene) {
        ASSERT_TRUE(world().scenes().loadSceneNow(scene));
        frames(1);
    }

    test::TempDir dir_;
};

TEST_F(GameDataTest, TwoPlacedRecordsAreBothDestroyedAndAThirdIsCreated) {
    load("two_records");
    ASSERT_EQ(world().findObjectsOfType<game_data>().size(), 2u);
    // With more than one record in the scene, none is adopted. Both objects are destroyed and a
    // new one is made, so level_no is 1 and not RecordA's 4.
    game_data* record = game_data::Instance();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->object().name(), "game_data");
    EXPECT_EQ(record->level_no, 1);
    // No frame has run since Instance() was called, so the destroyed records must vanish from
    // lookups at once.
    EXPECT_EQ(world().find("RecordA"), nullptr);
    EXPECT_EQ(world().find("RecordB"), nullptr);
    EXPECT_EQ(world().findObjectsOfType<game_data>(), std::vector<game_data*>{record});
    EXPECT_EQ(game_data::Instance(), record);

    frames(1);
    load("empty");
    EXPECT_EQ(game_data::Instance(), record) << "the created record survives scene loads";
}

TEST_F(GameDataTest, APlacedRecordIsAdoptedThenLostAtTheNextLoad) {
    load("one_record");
    // A single placed record is taken over as it is. It keeps its level 7, but its object is
    // renamed, which is why the search for "Placed" below finds nothing.
    game_data* adopted = game_data::Instance();
    ASSERT_NE(adopted, nullptr);
    EXPECT_EQ(adopted->level_no, 7);
    EXPECT_EQ(adopted->object().name(), "game_data");
    EXPECT_EQ(world().find("Placed"), nullptr);
    // The Ref turns false once its record is destroyed, so it can still be asked after the load,
    // when the raw pointer must not be used.
    Ref<game_data> adoptedRef = adopted;

    load("empty");
    EXPECT_FALSE(adoptedRef);
    game_data* created = game_data::Instance();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->level_no, 1);
    Ref<game_data> createdRef = created;
    // This puts a second record beside the created one. Instance() returns the one it already
    // holds and does not search again, so neither is destroyed.
    load("one_record");
    EXPECT_TRUE(createdRef);
    EXPECT_EQ(game_data::Instance(), created) << "a live instance wins over a newly placed one";
}

TEST_F(GameDataTest, SettingAnythingButARecordClearsTheInstance) {
    game_data* first = game_data::Instance();
    Component* other = world().createObject("Other").addComponent<game_data>();
    // Replacing the instance doesn't destroy the old one: first stays alive in the world, which
    // matters for the last read below.
    game_data::setInstance(other);
    EXPECT_EQ(game_data::Instance(), other);
    game_data::setInstance(nullptr);
    // Cleared: the next read finds the two live records, destroys both and creates a third.
    game_data* third = game_data::Instance();
    EXPECT_NE(third, first);
    EXPECT_NE(third, other);
}

TEST_F(GameDataTest, GettersFillTheirKeysOnAFreshStoreAndSettersWriteThem) {
    PrefStore& store = world().system<PrefStore>();
    game_data& record = *game_data::Instance();
    EXPECT_FALSE(store.hasKey("levels_unlocked"));
    // Reading writes here: the key was absent a line earlier, and the getter stores 1 as well as
    // returning it.
    EXPECT_EQ(record.get_level_no(), 1);
    EXPECT_EQ(store.getInt("levels_unlocked"), 1);
    EXPECT_EQ(record.get_ist_character_no(), 1);
    EXPECT_EQ(record.get_ist_weapon_no(), 1);
    EXPECT_EQ(store.getInt("character_sel_1"), 1);
    EXPECT_EQ(store.getInt("weapon_sel_1"), 1);

    record.set_level_no(6);
    record.set_ist_character_no(3);
    record.set_ist_weapon_no(2);
    // Set apart from the stored 6 so that the last check can tell which of the two the getter
    // answers with.
    record.level_no = 5;
    EXPECT_EQ(store.getInt("levels_unlocked"), 6);
    EXPECT_EQ(store.getInt("character_sel_1"), 3);
    EXPECT_EQ(store.getInt("weapon_sel_1"), 2);
    EXPECT_EQ(record.get_level_no(), 6) << "answers the unlocked count, not the chosen level";
}

}  // namespace
}  // namespace sb::progression
