/*
 * Keeps the gun, the card and the showroom model in step with the fighter being browsed. Two
 * numbers matter: current_character is the one on screen, while game_data holds the stored choice,
 * which Enable_EveryThing and activate_character read back. Code that relies on those two must
 * therefore store the number first. Browsing goes through moveTo for gun and card and showFighter
 * for the model; buying stores the fighter and then refreshes the screen through
 * activate_character. Fighter numbers index the lists directly, and empty entries are skipped.
 */
#include "game/selection/character_selection.hpp"

#include "engine/core/log.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/physics_body.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/ui/text.hpp"

#include "game/names/messages.hpp"
#include "game/names/tags.hpp"
#include "game/progression/game_data.hpp"
#include "game/progression/pref_keys.hpp"
#include "game/selection/characer_selection_env.hpp"
#include "game/selection/character_selection_player_anim.hpp"
#include "game/selection/character_selection_player_movement.hpp"
#include "game/shell/play_fx.hpp"
#include "game/store/coin_purchase.hpp"

namespace sb::selection {

namespace {

namespace keys = progression::keys;
constexpr const char* kModule = "CHARACTERS";

void setAll(std::vector<Ref<SceneObject>>& list, size_t from, bool on) {
    for (size_t i = from; i < list.size(); ++i)
        if (list[i]) list[i]->setActive(on);
}

}  // namespace

void character_selection::describe(TypeBuilder<character_selection>& t) {
    t.field("Characters", &character_selection::Characters)
        .field("speed", &character_selection::speed)
        .field("Right_Point", &character_selection::Right_Point)
        .field("Left_Point", &character_selection::Left_Point)
        .field("Mid_Point", &character_selection::Mid_Point)
        .field("MainMenu_Panel", &character_selection::MainMenu_Panel)
        .field("name_red_image", &character_selection::name_red_image)
        .field("name_black_image", &character_selection::name_black_image)
        .field("total_characters", &character_selection::total_characters)
        .field("current_character", &character_selection::current_character)
        .field("guns", &character_selection::guns)
        .field("not_enough_coinobj", &character_selection::not_enough_coinobj)
        .field("loading_panel", &character_selection::loading_panel)
        .field("charac_env", &character_selection::charac_env)
        .field("ads_obj", &character_selection::ads_obj)
        .field("Players", &character_selection::Players)
        .field("min_Pos", &character_selection::min_Pos)
        .field("Character_Selected", &character_selection::Character_Selected)
        .field("Character_OFF", &character_selection::Character_OFF)
        .field("Move_Right", &character_selection::Move_Right)
        .field("Move_Left", &character_selection::Move_Left)
        .field("Move_Mid", &character_selection::Move_Mid)
        .field("Cancel_Updates", &character_selection::Cancel_Updates)
        .field("last_Ref", &character_selection::last_Ref)
        .field("LevelSelectionPanel", &character_selection::LevelSelectionPanel)
        .field("weapon_panel", &character_selection::weapon_panel)
        .field("store_panel", &character_selection::store_panel)
        .op("open_weapon_selection", &character_selection::open_weapon_selection)
        .op("open_item_store", &character_selection::open_item_store)
        .op("dismiss_not_enough", &character_selection::dismiss_not_enough)
        .op("Disable_EveryThing", &character_selection::Disable_EveryThing)
        .op("Enable_EveryThing", &character_selection::Enable_EveryThing)
        .op("disable_all", &character_selection::disable_all)
        .op("Next_CharacterBtn_Clicked", &character_selection::Next_CharacterBtn_Clicked)
        .op("Prev_CharacterBtn_Clicked", &character_selection::Prev_CharacterBtn_Clicked)
        .op("next_character_btn_click", &character_selection::next_character_btn_click)
        .op("prev_character_btn_click", &character_selection::prev_character_btn_click)
        .op("character_btn_click", &character_selection::character_btn_click)
        .op("Character_Btn_Clicked", &character_selection::Character_Btn_Clicked)
        .op("buy_character", &character_selection::buy_character)
        .op("next_pressed", &character_selection::next_pressed)
        .op("next_pressed_G3", &character_selection::next_pressed_G3)
        .op("back_pressed", &character_selection::back_pressed)
        .op("rate_us_pressed", &character_selection::rate_us_pressed)
        .op("make_character_enable", &character_selection::make_character_enable)
        .op("make_character_disable", &character_selection::make_character_disable)
        .op("Show_FB_Banner", &character_selection::Show_FB_Banner)
        .op("Hide_Banner", &character_selection::Hide_Banner)
        .op("open_store", &character_selection::open_store)
        .op("Disable_All_Players", &character_selection::Disable_All_Players)
        .op("AdjustSelectedUnSelectedSprites", &character_selection::AdjustSelectedUnSelectedSprites)
        .op("activate_character", &character_selection::activate_character);
}

// ---- helpers ----

characer_selection_env* character_selection::showroom() {
    // Looks the showroom up on first use and keeps it in charac_env. While none is found the
    // result is null and the next call searches again, so callers test it each time.
    if (!charac_env)
        if (SceneObject* room = world().findWithTag(tags::characters))
            charac_env = room->getComponent<characer_selection_env>();
    return charac_env.get();
}

void character_selection::set(std::vector<Ref<SceneObject>>& list, int index, bool on) {
    // A number outside the list or an empty entry is ignored, so lists shorter than
    // total_characters do no harm here; the negative test comes before the cast to size_t.
    if (index >= 0 && static_cast<size_t>(index) < list.size() && list[static_cast<size_t>(index)])
        list[static_cast<size_t>(index)]->setActive(on);
}

void character_selection::click() {
    shell::askForTheClick(world());
}

int character_selection::stepForward() const {
    // With three fighters, 2 leads to 3 and 3 wraps to 1; 0 is never a result of wrapping.
    return current_character + 1 > total_characters ? 1 : current_character + 1;
}

int character_selection::stepBack() const {
    const int back = current_character - 1;
    // With three fighters, 2 leads to 1 and 1 wraps to 3. A current number of 0 gives -1, which
    // also wraps to 3.
    return current_character == 1 || back < 0 ? total_characters : back;
}

void character_selection::walkIn(int n, const Ref<SceneObject>& from) {
    // Leaves before anything changes when the fighter has no model, so Character_Selected keeps
    // its previous value.
    if (n < 0 || static_cast<size_t>(n) >= Players.size() || !Players[static_cast<size_t>(n)]) return;
    SceneObject& model = *Players[static_cast<size_t>(n)];
    Character_Selected = &model;
    if (from) {
        if (auto* body = model.getComponent<PhysicsBody>()) {
            // Clears the speed left from an earlier fall or run, so the model starts its new entry
            // from rest.
            body->velocity = glm::vec3(0.0f);
            body->movePosition(from->transform().position());
        }
        // The start position has to be in place before run_to below, which compares it with the
        // target's x to choose the direction.
        model.transform().setPosition(from->transform().position());
    }
    if (model.childCount() > 0) {
        // Undoes any turn of the first child, so that only the root's rotation decides which way
        // the model faces.
        model.child(0).transform().setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        model.child(0).setActive(true);
    }
    // Activation comes before run_to because the movement component's onActivate clears
    // is_running; the other way round the run could be cancelled as it starts.
    model.setActive(true);
    // Clears the landed state, so the dust and the landing sound come again even for a model that
    // has landed before.
    if (auto* landing = model.getComponent<character_selection_player_anim>()) landing->take_off();
    if (auto* walk = model.getComponent<character_selection_player_movement>()) {
        walk->speed = speed;
        walk->run_to(Mid_Point.get());
    }
    Move_Mid = true;
}

void character_selection::showFighter(int n, const Ref<SceneObject>& from) {
    // The showroom call turns its other models off before showing number n; walkIn then places and
    // starts the entry of the same number in Players.
    if (characer_selection_env* room = showroom()) room->make_charater_on(n);
    walkIn(n, from);
}

// ---- lifecycle ----

void character_selection::onCreate() {
    // The menu opens on the fighter chosen last time, not on the first one.
    const int stored = progression::game_data::Instance()->get_ist_character_no();
    // Fighter numbers run from 1 to total_characters; a stored value outside that range, such as
    // 0, leaves the number set on the component.
    if (stored >= 1 && stored <= total_characters) current_character = stored;
}

void character_selection::onActivate() {
    Disable_EveryThing();
    if (SceneObject* ads = world().findWithTag(tags::ads_obj)) ads_obj = ads;
    store::refreshCountDisplays(world());
    // Must come before Enable_EveryThing, which shows the number held by game_data and not
    // current_character.
    progression::game_data::Instance()->set_ist_character_no(current_character);
    *is_character_selection = true;
    Enable_EveryThing();
}

void character_selection::onFirstFrame() {
    // Shows the stored fighter once more, which also starts its run from the left point again.
    Enable_EveryThing();
}

void character_selection::onDeactivate() {
    Disable_EveryThing();
    setAll(Players, 0, false);
    *is_character_selection = false;
}

void character_selection::Disable_EveryThing() {
    // Starts at slot 0 for all three lists, unlike disable_all, so the next display does not
    // depend on which fighter was shown before.
    setAll(guns, 0, false);
    setAll(Players, 0, false);
    setAll(Characters, 0, false);
    if (not_enough_coinobj) not_enough_coinobj->setActive(false);
}

void character_selection::Enable_EveryThing() {
    const int n = progression::game_data::Instance()->get_ist_character_no();
    set(guns, n, true);
    set(Characters, n, true);
    showFighter(n, Left_Point);
}

void character_selection::disable_all() {
    // Guns are cleared from slot 1 on, so slot 0 keeps its state. The cards are not touched
    // either; moveTo or Disable_EveryThing takes care of those.
    setAll(guns, 1, false);
    setAll(Players, 0, false);
}

// ---- browsing ----

void character_selection::moveTo(int next) {
    set(guns, current_character, false);
    set(Characters, current_character, false);
    // The calls above need the old number and those below the new one, so the assignment has to
    // stay between them. The number is stored even if the lists have no entry for it.
    current_character = next;
    set(guns, current_character, true);
    set(Characters, current_character, true);
}

void character_selection::Next_CharacterBtn_Clicked() {
    // Steps the gun and the card only: the models go off here and no new one runs in, unlike in
    // next_character_btn_click.
    disable_all();
    moveTo(stepForward());
    click();
}

void character_selection::Prev_CharacterBtn_Clicked() {
    moveTo(stepBack());
    click();
}

void character_selection::next_character_btn_click() {
    disable_all();
    moveTo(stepForward());
    // Browsing on also closes the not-enough-coins message, which belonged to the fighter just
    // left.
    if (not_enough_coinobj) not_enough_coinobj->setActive(false);
    // The next fighter comes in from the left, the previous one from the right.
    showFighter(current_character, Left_Point);
    click();
}

void character_selection::prev_character_btn_click() {
    disable_all();
    moveTo(stepBack());
    if (not_enough_coinobj) not_enough_coinobj->setActive(false);
    showFighter(current_character, Right_Point);
    click();
}

void character_selection::character_btn_click(int i) {
    moveTo(i);
    showFighter(i, Left_Point);
    click();
}

void character_selection::Character_Btn_Clicked(int no) {
    disable_all();
    // Turns every card off, so the jump to any number works without knowing which card was
    // showing.
    Disable_EveryThing();
    current_character = no;
    set(guns, no, true);
    set(Characters, no, true);
    showFighter(no, Left_Point);
    click();
}

// ---- buying and confirming ----

void character_selection::buy_character(SceneObject* coins_req) {
    // The price is read from the text on the button's label object. A missing object, a missing
    // Text or text that is no whole number gives no price, and the purchase stops before any coins
    // are touched.
    const std::optional<int> price =
        store::priceOfLabel(coins_req ? coins_req->getComponent<Text>() : nullptr);
    if (!price) {
        Log::warning(kModule, "character_selection on \"" + object().name() + "\": the price label " +
                                  (coins_req ? "\"" + coins_req->name() + "\"" : std::string("(none)")) +
                                  " does not hold a whole number of coins; nothing bought");
        click();
        return;
    }
    const int fighter = current_character;
    // The unlock and the choice are written inside the callback handed to the payment, which ties
    // them to the spending of the coins.
    const store::PurchaseResult result =
        store::payFromStoredCoins(world().system<PrefStore>(), *price, [&](PrefStore& s) {
            s.setInt(progression::charactersUnlockedKey(fighter), 1);
            progression::game_data::Instance()->set_ist_character_no(fighter);
            s.setInt(keys::Character_Selected, fighter);
        });
    if (result == store::PurchaseResult::Bought) {
        disable_all();
        // Reads the fighter number back from game_data, where the purchase callback has just put
        // it.
        activate_character();
        store::refreshCountDisplays(world());
    } else if (not_enough_coinobj) {
        // Model and card make way for the message; dismiss_not_enough brings both back through
        // make_character_enable.
        if (characer_selection_env* room = showroom()) room->make_allcharater_off();
        not_enough_coinobj->setActive(true);
        set(Characters, current_character, false);
    }
    click();
}

void character_selection::activate_character() {
    disable_all();
    const int n = progression::game_data::Instance()->get_ist_character_no();
    // Leaves slot 0 alone and lights exactly the stored fighter's gun: for number 2, guns[1] goes
    // off and guns[2] comes on.
    for (size_t i = 1; i < guns.size(); ++i)
        if (guns[i]) guns[i]->setActive(static_cast<int>(i) == n);
    current_character = n;
    // The display shows the fighter as owned now.
    set(Characters, n, false);
    set(Characters, n, true);
    if (n >= 0 && static_cast<size_t>(n) < Players.size() && Players[static_cast<size_t>(n)])
        Players[static_cast<size_t>(n)]->transform().setLocalRotation(
            glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
    showFighter(n, Left_Point);
}

void character_selection::next_pressed(SceneObject* /*obj*/) {
    disable_all();
    // The choice is stored before the panel closes, so it is already in game_data when level
    // selection opens.
    progression::game_data::Instance()->set_ist_character_no(current_character);
    object().setActive(false);
    // onDeactivate clears guns, cards and Players but not the showroom component, so its model and
    // stage are turned off here.
    if (characer_selection_env* room = showroom()) room->make_allcharater_off();
    if (LevelSelectionPanel) LevelSelectionPanel->setActive(true);
    click();
}

void character_selection::back_pressed() {
    object().setActive(false);
    // As in next_pressed, the showroom has to be emptied separately from the panel.
    if (characer_selection_env* room = showroom()) room->make_allcharater_off();
    if (MainMenu_Panel) MainMenu_Panel->setActive(true);
    click();
}

void character_selection::rate_us_pressed() {
    click();
}

void character_selection::make_character_enable() {
    // Screens that close over the main menu instead of this one leave the showroom empty.
    if (!object().activeInHierarchy()) return;
    // The model makes its whole entry again from the left, rather than reappearing in the middle.
    showFighter(current_character, Left_Point);
    set(Characters, current_character, true);
}

void character_selection::open_weapon_selection() {
    // This panel stays active under the weapon screen, so onDeactivate does not clear the showroom
    // and it is done by hand.
    make_character_disable();
    if (weapon_panel) weapon_panel->setActive(true);
    click();
}

void character_selection::open_item_store() {
    make_character_disable();
    if (store_panel) store_panel->setActive(true);
    click();
}

void character_selection::dismiss_not_enough() {
    if (not_enough_coinobj) not_enough_coinobj->setActive(false);
    make_character_enable();
    click();
}

void character_selection::make_character_disable() {
    // Hides the showroom models and stage only; gun, card and current_character stay, which lets
    // make_character_enable restore the same fighter.
    if (characer_selection_env* room = showroom()) room->make_allcharater_off();
}

void character_selection::Show_FB_Banner() {
    // "dev_rel" is 1 once the release date has been seen to pass.
    if (ads_obj && world().system<PrefStore>().getInt(keys::dev_rel) == 1)
        world().send(*ads_obj, messages::show_banner, std::string("fb"));
}

void character_selection::Hide_Banner() {
    // Hiding does not look at dev_rel, so a banner can be taken down whatever that value is.
    if (ads_obj) world().send(*ads_obj, messages::hide_banner);
}

}  // namespace sb::selection
