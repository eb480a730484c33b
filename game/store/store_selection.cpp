/*
 * Runs the shop screen: it copies the stored coin and item counts, sells packs for coins and
 * switches between tabs of offers. Activation selects tab 1 and, when the world holds a Player,
 * stops time; deactivation sets time running again. The three buy operations share buyPack, which
 * changes the PrefStore and then has get_count_of_items read it back, so the store is the source
 * and the total_ fields are copies. One tab number picks both the highlight in Panels and the
 * group of offers.
 */
#include "game/store/store_selection.hpp"

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/ui/image.hpp"

#include "game/hud/store_item_controller.hpp"
#include "game/names/tags.hpp"
#include "game/progression/pref_keys.hpp"
#include "game/shell/play_fx.hpp"
#include "game/store/coin_purchase.hpp"
#include "game/store/purchase_meta.hpp"

namespace sb::store {

namespace {

namespace keys = progression::keys;
constexpr const char* kModule = "STORE";

// Empty slots are skipped, so one missing reference does not keep the rest of the list from
// switching.
void setAll(std::vector<Ref<SceneObject>>& objects, bool on) {
    for (Ref<SceneObject>& o : objects)
        if (o) o->setActive(on);
}

}  // namespace

void store_selection::describe(TypeBuilder<store_selection>& t) {
    // Each string is the name its member is bound under, so scene data that uses a name depends on
    // the string and not on the C++ identifier.
    t.field("btns_main", &store_selection::btns_main)
        .field("power_panels", &store_selection::power_panels)
        .field("medic_panels", &store_selection::medic_panels)
        .field("Butt_Kick_Panels", &store_selection::Butt_Kick_Panels)
        .field("is_game_play", &store_selection::is_game_play)
        .field("total_coins", &store_selection::total_coins)
        .field("total_medi_pack", &store_selection::total_medi_pack)
        .field("total_power_pack", &store_selection::total_power_pack)
        .field("total_Butt_Kicks", &store_selection::total_Butt_Kicks)
        .field("Panels", &store_selection::Panels)
        .field("Selected_Sprite", &store_selection::Selected_Sprite)
        .field("Normal_Sprite", &store_selection::Normal_Sprite)
        .field("previous_num", &store_selection::previous_num)
        .field("not_enough_coinobj", &store_selection::not_enough_coinobj)
        .field("on_close", &store_selection::on_close)
        .op("get_count_of_items", &store_selection::get_count_of_items)
        .op("buy_medic_pack", &store_selection::buy_medic_pack)
        .op("buy_power_pack", &store_selection::buy_power_pack)
        .op("buy_Butt_Kick", &store_selection::buy_Butt_Kick)
        .op("button_item_clicked", &store_selection::button_item_clicked)
        .op("open", &store_selection::open)
        .op("disable_All", &store_selection::disable_All)
        .op("dis_all_panels", &store_selection::dis_all_panels)
        .op("open_power", &store_selection::open_power)
        .op("open_medic", &store_selection::open_medic)
        .op("back_pressed", &store_selection::back_pressed)
        .op("dismiss_not_enough", &store_selection::dismiss_not_enough);
}

// Looks at the world as it is at the moment of the call, so the answer kept in is_game_play is
// only as fresh as the last activation or first frame.
bool store_selection::insideLevel() const {
    return world().findWithTag(tags::Player) != nullptr;
}

void store_selection::click() {
    if (world().findWithTag(tags::MainCamera)) shell::askForTheClick(world());
}

// Looks for the player again, so one that joined the world after onActivate ran still stops time
// and gets its HUD counts updated.
void store_selection::onFirstFrame() {
    is_game_play = insideLevel();
    get_count_of_items();
    if (is_game_play) world().setTimeScale(0.0f);
}

void store_selection::onActivate() {
    // The first activation comes before the first frame, so the level is looked for here too.
    is_game_play = insideLevel();
    if (is_game_play) world().setTimeScale(0.0f);
    // A notice still showing when the shop was last closed would otherwise greet the next opening.
    if (not_enough_coinobj) not_enough_coinobj->setActive(false);
    get_count_of_items();
    // Every opening starts on the first tab with its offers, whichever tab was left open.
    for (size_t tab = 0; tab < Panels.size(); ++tab) showTab(static_cast<int>(tab), Normal_Sprite);
    // From here on previous_num is not negative, which is what lets button_item_clicked move the
    // highlight.
    previous_num = 1;
    showTab(1, Selected_Sprite);
    // open only switches panels on, so the offers of the tab used last would stay beside the medic
    // ones without this.
    disable_All();
    open(1);
}

// Sets the scale to 1 whatever it was before the shop opened; an earlier slower or faster scale is
// not brought back.
void store_selection::onDeactivate() {
    world().setTimeScale(1.0f);
}

// Depends on is_game_play being set first: the HUD's item controller is told to recalculate only
// inside a level.
void store_selection::get_count_of_items() {
    const PrefStore& store = world().system<PrefStore>();
    total_coins = store.getInt(keys::total_coins);
    total_medi_pack = store.getInt(keys::Player_Medic);
    total_power_pack = store.getInt(keys::Intant_Power_Kill);
    total_Butt_Kicks = store.getInt(keys::Butt_Kicks);
    refreshCountDisplays(world());
    if (is_game_play)
        if (SceneObject* keeper = world().findWithTag(tags::store_item_controller))
            if (auto* items = keeper->getComponent<hud::store_item_controller>())
                items->calculate_variable_values();
}

// The button supplies price and pack size, countKey the stored count that grows. With 2 in store
// and number_of_items 5, a purchase writes 7.
void store_selection::buyPack(SceneObject* button, std::string_view countKey) {
    const purchase_meta* meta = button ? button->getComponent<purchase_meta>() : nullptr;
    if (!meta) {
        Log::warning(kModule, "store_selection on \"" + object().name() + "\": the pressed button " +
                                  (button ? "\"" + button->name() + "\"" : std::string("(none)")) +
                                  " has no purchase_meta; nothing bought");
        click();
        return;
    }
    const int items = meta->number_of_items;
    // The callback adds to the count read from the store, not to the total_ copies, so an outdated
    // copy cannot overwrite the real number.
    const PurchaseResult result =
        payFromStoredCoins(world().system<PrefStore>(), meta->price,
                           [&](PrefStore& s) { s.setInt(countKey, s.getInt(countKey) + items); });
    // Every result other than Bought leads to the notice, and the counts are read again only after
    // a purchase.
    if (result == PurchaseResult::Bought)
        get_count_of_items();
    else if (not_enough_coinobj)
        not_enough_coinobj->setActive(true);
    click();
}

void store_selection::buy_medic_pack(SceneObject* obj_clicked) {
    buyPack(obj_clicked, keys::Player_Medic);
}

void store_selection::buy_power_pack(SceneObject* obj_clicked) {
    buyPack(obj_clicked, keys::Intant_Power_Kill);
}

void store_selection::buy_Butt_Kick(SceneObject* obj_clicked) {
    buyPack(obj_clicked, keys::Butt_Kicks);
}

// A number outside Panels or an empty slot changes nothing: with four entries, 0 to 3 are accepted
// while -1 and 4 are ignored.
void store_selection::showTab(int no, const Asset<Sprite>& look) {
    if (no < 0 || static_cast<size_t>(no) >= Panels.size() || !Panels[static_cast<size_t>(no)]) return;
    if (auto* image = Panels[static_cast<size_t>(no)]->getComponent<Image>()) image->sprite = look;
}

void store_selection::button_item_clicked(int no) {
    // Going from tab 1 to 3 restores Panels[1] first, then stores 3 and highlights Panels[3]; the
    // old number must be used before it is overwritten. While previous_num is negative no
    // highlight moves, but the offers below still switch.
    if (previous_num >= 0) {
        showTab(previous_num, Normal_Sprite);
        previous_num = no;
        showTab(no, Selected_Sprite);
    }
    disable_All();
    open(no);
    click();
}

// Adds a group without hiding the others, so callers run disable_All first. Numbers other than 1,
// 2 and 3 show nothing.
void store_selection::open(int no) {
    if (no == 1) setAll(medic_panels, true);
    if (no == 2) setAll(power_panels, true);
    if (no == 3) setAll(Butt_Kick_Panels, true);
}

void store_selection::disable_All() {
    setAll(medic_panels, false);
    setAll(power_panels, false);
    setAll(Butt_Kick_Panels, false);
}

// Leaves Butt_Kick_Panels as they are, unlike disable_All.
void store_selection::dis_all_panels() {
    setAll(power_panels, false);
    setAll(medic_panels, false);
}

// Here the number is a position in power_panels counted from 0, not a tab number. One out of range
// leaves both the power and medic panels hidden.
void store_selection::open_power(int no) {
    click();
    dis_all_panels();
    if (no >= 0 && static_cast<size_t>(no) < power_panels.size() && power_panels[static_cast<size_t>(no)])
        power_panels[static_cast<size_t>(no)]->setActive(true);
}

void store_selection::open_medic(int no) {
    click();
    dis_all_panels();
    if (no >= 0 && static_cast<size_t>(no) < medic_panels.size() && medic_panels[static_cast<size_t>(no)])
        medic_panels[static_cast<size_t>(no)]->setActive(true);
}

void store_selection::dismiss_not_enough() {
    if (not_enough_coinobj) not_enough_coinobj->setActive(false);
    click();
}

// on_close comes last, so its actions run after the shop's own object has been switched off.
void store_selection::back_pressed() {
    object().setActive(false);
    click();
    on_close.invoke();
}

}  // namespace sb::store
