// The interface's companions: the item controller spends only what is in stock and always shows
// the counts, the portrait follows the selected fighter, and the tutorial shows once per store.
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

#include "game/fighters/health_system.hpp"
#include "game/hud/ingame_player_image_name.hpp"
#include "game/hud/store_item_controller.hpp"
#include "game/hud/tutorial.hpp"
#include "game/names/tags.hpp"
#include "game/progression/game_data.hpp"
#include "game/progression/pref_keys.hpp"

#include "tests/hud/hud_canvas.hpp"
#include "tests/hud/hud_fixture.hpp"

namespace sb::test {
namespace {

namespace keys = progression::keys;
using hud::store_item_controller;

class ItemControllerTest : public HudTest {
  protected:
    // Looked up afresh on each call, so it stays right after a test loads the canvas again.
    store_item_controller& items() { return component<store_item_controller>("Items"); }
    std::string text(const char* path) { return component<Text>(path).text; }
};

TEST_F(ItemControllerTest, StoredCountsAreKeptAndOnlyMissingOnesFilled) {
    // Stored before the load, because the controller takes its counts during the scene's first
    // frame. The power count is left unset and comes out as the default 2.
    prefs().setInt(keys::Player_Medic, 7);
    load(kHudCanvas);
    EXPECT_EQ(items().medic_pack_count, 7);
    EXPECT_EQ(items().power_count, 2);
    EXPECT_EQ(items().player.get(), &object("Hero"));
    EXPECT_EQ(text("Canvas/MedicText"), "7");
}

TEST_F(ItemControllerTest, SpendingStopsAtZeroAndThePowerCountIsShownEvenWhenNoneIsLeft) {
    prefs().setInt(keys::Intant_Power_Kill, 1);
    load(kHudCanvas);
    // With a stock of 1, the first call takes it to 0 and the second finds nothing to spend, so
    // neither the field nor the stored value drops to -1.
    items().consume_power_strike();
    items().consume_power_strike();
    EXPECT_EQ(items().power_count, 0);
    EXPECT_EQ(prefs().getInt(keys::Intant_Power_Kill), 0);

    // A marker no count could produce, so reading "0" afterwards proves the label was rewritten
    // and not just left alone.
    component<Text>("Canvas/PowerText").text = "stale";
    items().consume_power_strike();  // nothing to spend, the counts are pushed anyway
    EXPECT_EQ(text("Canvas/PowerText"), "0");

    // Butt kicks were never stored here, so the 1 left after one use comes from a filled-in stock
    // of 2.
    items().use_Butt_Kick();
    EXPECT_EQ(prefs().getInt(keys::Butt_Kicks), 1);
    EXPECT_EQ(text("Canvas/ButtText"), "1");
}

TEST_F(ItemControllerTest, KitsAndButtKicksAreSpentOnlyForALivingFighterFoundWhenItExists) {
    struct Case {
        const char* what;
        bool fighterAtFirstFrame;
        bool fighterAtUse;
        int hp;  // when the items are used
        bool spent;
    };
    for (const Case& c :
         {Case{"no fighter", false, false, 50, false}, Case{"dead fighter", true, true, 0, false},
          Case{"fighter tagged after the first frame", false, true, 50, true}}) {
        SCOPED_TRACE(c.what);
        // Preferences outlive a scene load, so each case has to restore both stocks or it would
        // start from what the last one left.
        prefs().setInt(keys::Player_Medic, 2);
        prefs().setInt(keys::Butt_Kicks, 2);
        std::string canvas = kHudCanvas;
        if (!c.fighterAtFirstFrame) {
            const std::string tag = R"("tag": "Player", )";
            // The tag text must match the canvas's spelling exactly: if find came back
            // empty-handed, erase would throw.
            canvas.erase(canvas.find(tag), tag.size());
        }
        load(canvas);
        SceneObject& hero = object("Hero");
        // Runs after load() has played the first frame, so in the last case the controller can
        // succeed only by finding the fighter later than that.
        if (c.fighterAtUse) hero.setTag(tags::Player);
        hero.getComponent<fighters::HealthSystem>()->CurrentHp = c.hp;

        // Both calls return whether an item was spent, and the stored counts must agree: 2 becomes
        // 1 on success and stays 2 on refusal.
        EXPECT_EQ(items().use_medic_kit(), c.spent);
        EXPECT_EQ(items().use_Butt_Kick(), c.spent);
        EXPECT_EQ(prefs().getInt(keys::Player_Medic), c.spent ? 1 : 2);
        EXPECT_EQ(prefs().getInt(keys::Butt_Kicks), c.spent ? 1 : 2);
        EXPECT_EQ(text("Canvas/MedicText"), c.spent ? "1" : "2");
    }
}

TEST_F(ItemControllerTest, APurchaseDuringPlayIsShownAfterARecount) {
    load(kHudCanvas);
    prefs().setInt(keys::Player_Medic, 5);
    // Writing the preference does not touch the screen by itself; this call reads the stock again
    // and passes it to both the label and the canvas's total.
    items().calculate_variable_values();
    EXPECT_EQ(text("Canvas/MedicText"), "5");
    EXPECT_EQ(gui().total_medic_packs, 5);
}

class PortraitTest : public HudTest {
  protected:
    PortraitTest() {
        // Registers the sprites in memory before any scene loads, so the names in the portrait
        // list can be resolved.
        for (const char* name : {"face_0", "face_1", "face_2"})
            world().resources().addSource(std::string("sprites/") + name + ".json",
                                          R"({"texture": "sprites/ui_sheet.png", "size": [8, 8]})");
    }
    // `names` is spliced in as a raw JSON array. Both lists are indexed by fighter number, and
    // since fighters count from 1, slot 0 is only a filler.
    void loadPortrait(const std::string& names) {
        load(R"({"name": "Portrait", "components": [{"type": "Image"},
                 {"type": "Ingame_Player_Image_Name", "Players_Images": [null, "face_1", "face_2"],
                  "Players_Names": )" +
             names + R"(, "Player_Name_Text": "name"}],
                 "children": [{"id": "name", "name": "Name", "components": [{"type": "Text"}]}]})");
    }
};

TEST_F(PortraitTest, ThePortraitAndNameFollowTheSelectedFighter) {
    struct Case {
        int fighter;
        const char* sprite;
        const char* name;
    };
    for (const Case& c : {Case{1, "face_1", "Jack"}, Case{2, "face_2", "Rosa"}}) {
        SCOPED_TRACE(c.fighter);
        // The choice must be made before the load, since the portrait is picked while the scene
        // starts.
        progression::game_data::Instance()->set_ist_character_no(c.fighter);
        loadPortrait(R"(["", "Jack", "Rosa"])");
        EXPECT_EQ(component<Image>("Portrait").sprite.name(), c.sprite);
        EXPECT_EQ(component<Text>("Portrait/Name").text, c.name);
        EXPECT_EQ(component<hud::Ingame_Player_Image_Name>("Portrait").character_number, c.fighter);
    }
}

TEST_F(PortraitTest, NothingIsShownWithoutANameForTheFirstFighter) {
    progression::game_data::Instance()->set_ist_character_no(2);
    // Fighter 2 has both a sprite and a name here, yet the blank entry at index 1 alone keeps
    // everything hidden.
    loadPortrait(R"(["", "", "Rosa"])");
    EXPECT_FALSE(component<Image>("Portrait").sprite);
    EXPECT_EQ(component<Text>("Portrait/Name").text, "");
}

TEST_F(PortraitTest, AFighterBeyondTheListsIsReportedAndShowsNothing) {
    LogCapture log;
    // The lists have three entries, so the last valid index is 2. The log capture is already in
    // place because the report comes during the load.
    progression::game_data::Instance()->set_ist_character_no(5);
    loadPortrait(R"(["", "Jack", "Rosa"])");
    EXPECT_TRUE(log.containsFragment("has no portrait for fighter 5"));
    EXPECT_FALSE(component<Image>("Portrait").sprite);
}

class TutorialTest : public HudTest {
  protected:
    void loadTutorial() {
        // The movement panel starts inactive, so finding it on means the tutorial switched it on.
        load(R"({"name": "Tutorial", "components": [{"type": "tutorial", "move_tut_panel": "move",
                 "shoot_tut_panel": "shoot"}], "children": [
                 {"id": "move", "name": "Move", "active": false}, {"id": "shoot", "name": "Shoot"}]})");
    }
    hud::tutorial& tut() { return component<hud::tutorial>("Tutorial"); }
};

TEST_F(TutorialTest, TheFirstPlayShowsTheMovementPanelOnce) {
    loadTutorial();
    EXPECT_TRUE(isOn(tut().move_tut_panel));
    EXPECT_EQ(prefs().getInt(keys::tut), 1);
    EXPECT_TRUE(*hud::tutorial::is_tut_running);

    *hud::tutorial::is_tut_running = false;
    // The running flag is static and survives a load, so it was cleared by hand first: were it
    // true now, this second load would have set it. The stored 1 is what keeps the panel closed.
    loadTutorial();
    EXPECT_FALSE(isOn(tut().move_tut_panel));
    EXPECT_FALSE(*hud::tutorial::is_tut_running);
}

TEST_F(TutorialTest, CompletingTheTutorialClosesItAndRemembersIt) {
    loadTutorial();
    // The stored step tracks progress: 4 once the shooting part is reached, 5 when the tutorial is
    // complete.
    tut().shoot_tut();
    EXPECT_EQ(prefs().getInt(keys::tut), 4);
    // Both objects are fetched before completion, because it switches the tutorial off and a path
    // lookup does not find inactive objects.
    Ref<SceneObject> shoot = tut().shoot_tut_panel;
    SceneObject& self = object("Tutorial");
    tut().complete_tut();
    EXPECT_EQ(prefs().getInt(keys::tut), 5);
    EXPECT_FALSE(shoot->activeSelf());
    EXPECT_FALSE(self.activeSelf());
    EXPECT_FALSE(*hud::tutorial::is_tut_running);
}

}  // namespace
}  // namespace sb::test
