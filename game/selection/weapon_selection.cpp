/*
 * Runs the weapon screen around current_weapon, the weapon being looked at, and game_data, which
 * holds the weapon chosen. Activation copies the choice from game_data into current_weapon and
 * loads that weapon's upgrade values. Browsing changes only current_weapon, the displays and the
 * name buttons; next_pressed writes it back to game_data. A purchase writes the ownership and the
 * choice to the store and game_data, then redraws from there.
 */
#include "game/selection/weapon_selection.hpp"

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

#include "game/names/messages.hpp"
#include "game/progression/game_data.hpp"
#include "game/progression/pref_keys.hpp"
#include "game/shell/play_fx.hpp"
#include "game/store/coin_purchase.hpp"

namespace sb::selection {

namespace {

namespace keys = progression::keys;
constexpr const char* kModule = "WEAPONS";

// A missing button or one without an Image is passed over, so gaps in name_btns do no harm.
void showLook(const Ref<SceneObject>& button, const Asset<Sprite>& look) {
    if (button)
        if (auto* image = button->getComponent<Image>()) image->sprite = look;
}

}  // namespace

void Weapon_selection::describe(TypeBuilder<Weapon_selection>& t) {
    t.field("name_btns", &Weapon_selection::name_btns)
        .field("name_red_image", &Weapon_selection::name_red_image)
        .field("name_black_image", &Weapon_selection::name_black_image)
        .field("total_weapons", &Weapon_selection::total_weapons)
        .field("current_weapon", &Weapon_selection::current_weapon)
        .field("guns", &Weapon_selection::guns)
        .field("not_enough_coinobj", &Weapon_selection::not_enough_coinobj)
        .field("character_selection_panel", &Weapon_selection::character_selection_panel)
        .op("show_total_coins", &Weapon_selection::show_total_coins)
        .op("activate_weapon", &Weapon_selection::activate_weapon)
        .op("set_game_data_values", &Weapon_selection::set_game_data_values)
        .op("disable_all", &Weapon_selection::disable_all)
        .op("weapon_btn_click", &Weapon_selection::weapon_btn_click)
        .op("next_weapon_btn_click", &Weapon_selection::next_weapon_btn_click)
        .op("prev_weapon_btn_click", &Weapon_selection::prev_weapon_btn_click)
        .op("buy_weapon", &Weapon_selection::buy_weapon)
        .op("next_pressed", &Weapon_selection::next_pressed)
        .op("back_pressed", &Weapon_selection::back_pressed)
        .op("dismiss_not_enough", &Weapon_selection::dismiss_not_enough);
}

void Weapon_selection::click() {
    shell::askForTheClick(world());
}

// Ignores an index outside the list or an empty entry, so callers can pass a weapon number
// unchecked.
void Weapon_selection::set(int index, bool on) {
    if (index >= 0 && static_cast<size_t>(index) < guns.size() && guns[static_cast<size_t>(index)])
        guns[static_cast<size_t>(index)]->setActive(on);
}

// Paints every name black before the current one red, so the last choice needs no remembering.
void Weapon_selection::colourNames() {
    for (const Ref<SceneObject>& button : name_btns) showLook(button, name_black_image);
    if (current_weapon >= 0 && static_cast<size_t>(current_weapon) < name_btns.size())
        showLook(name_btns[static_cast<size_t>(current_weapon)], name_red_image);
}

// With six weapons, 6 steps to 1 and 3 steps to 4; 0 is never returned, as weapons count from 1.
int Weapon_selection::stepForward() const {
    return current_weapon + 1 > total_weapons ? 1 : current_weapon + 1;
}

// Weapon 1 steps back to the last one, and so does 0, whose step would be -1; 3 steps to 2.
int Weapon_selection::stepBack() const {
    const int back = current_weapon - 1;
    return current_weapon == 1 || back < 0 ? total_weapons : back;
}

// activate_weapon must come before set_game_data_values, which writes current_weapon into
// game_data and would otherwise overwrite the choice with a stale number.
void Weapon_selection::onActivate() {
    if (not_enough_coinobj) not_enough_coinobj->setActive(false);
    show_total_coins();
    activate_weapon();
    set_game_data_values();
}

void Weapon_selection::show_total_coins() {
    store::refreshCountDisplays(world());
}

// Takes the number from game_data, not from current_weapon, so anything only browsed is dropped
// here. Entry 0 of the displays is left alone.
void Weapon_selection::activate_weapon() {
    const int n = progression::game_data::Instance()->get_ist_weapon_no();
    for (size_t i = 1; i < guns.size(); ++i)
        if (guns[i]) guns[i]->setActive(static_cast<int>(i) == n);
    current_weapon = n;
    colourNames();
}

// Upgrade values are stored per weapon, so they have to be read again whenever the chosen weapon
// changes.
void Weapon_selection::set_game_data_values() {
    progression::game_data& data = *progression::game_data::Instance();
    data.set_ist_weapon_no(current_weapon);
    const PrefStore& store = world().system<PrefStore>();
    data.ist_clip_size = store.getInt(progression::weaponStatisticKey(current_weapon, "clipsize"));
    data.ist_damage = store.getInt(progression::weaponStatisticKey(current_weapon, "damage"));
    // The zoom and stability levels both land in zoom; the later one stands.
    data.zoom = store.getInt(progression::weaponStatisticKey(current_weapon, "zoom"));
    data.zoom = store.getInt(progression::weaponStatisticKey(current_weapon, "stability"));
}

void Weapon_selection::disable_all() {
    for (size_t i = 1; i < guns.size(); ++i)
        if (guns[i]) guns[i]->setActive(false);
}

// The old display is hidden before the new one is shown; the other way round, pressing the current
// weapon's button would leave it hidden. current_weapon changes after that, since the first step
// needs the old number, and before colourNames, which needs the new one.
void Weapon_selection::weapon_btn_click(int i) {
    set(current_weapon, false);
    set(i, true);
    current_weapon = i;
    if (not_enough_coinobj) not_enough_coinobj->setActive(false);
    colourNames();
    click();
}

void Weapon_selection::next_weapon_btn_click() {
    weapon_btn_click(stepForward());
}

void Weapon_selection::prev_weapon_btn_click() {
    weapon_btn_click(stepBack());
}

void Weapon_selection::buy_weapon(SceneObject* coins_req) {
    const std::optional<int> price =
        store::priceOfLabel(coins_req ? coins_req->getComponent<Text>() : nullptr);
    // An unreadable price ends the purchase before any coins are touched; a null coins_req ends up
    // here as well if no price comes of it.
    if (!price) {
        Log::warning(kModule, "Weapon_selection on \"" + object().name() + "\": the price label " +
                                  (coins_req ? "\"" + coins_req->name() + "\"" : std::string("(none)")) +
                                  " does not hold a whole number of coins; nothing bought");
        click();
        return;
    }
    const int weapon = current_weapon;
    // The unlock is handed over as a callback, so the ownership key is written nowhere else in
    // this method. It captures locals by reference and must therefore run before buy_weapon
    // returns.
    const store::PurchaseResult result =
        store::payFromStoredCoins(world().system<PrefStore>(), *price, [&](PrefStore& s) {
            s.setInt(progression::weaponsUnlockedKey(weapon), 1);
            s.setInt(keys::current_weapon, weapon);
            progression::game_data::Instance()->set_ist_weapon_no(weapon);
        });
    // The callback has put the new weapon into game_data, so activate_weapon finds it there and
    // shows it. The coin display is refreshed last, after the payment.
    if (result == store::PurchaseResult::Bought) {
        disable_all();
        activate_weapon();
        show_total_coins();
    } else if (not_enough_coinobj) {
        // Any result other than Bought brings up this notice; browsing to another weapon or
        // dismissing it hides it again.
        not_enough_coinobj->setActive(true);
    }
    click();
}

void Weapon_selection::next_pressed(SceneObject* obj) {
    if (obj)
        if (auto* image = obj->getComponent<Image>()) image->sprite = name_red_image;
    // This is where a browsed weapon becomes the chosen one, together with its upgrade values.
    set_game_data_values();
    click();
}

// Leaves game_data as it is, so a weapon only browsed is forgotten at the next activation. The
// fighter panel gets its message only if it is active in the hierarchy.
void Weapon_selection::back_pressed() {
    object().setActive(false);
    if (character_selection_panel && character_selection_panel->activeInHierarchy())
        world().send(*character_selection_panel, messages::make_character_enable);
    click();
}

}  // namespace sb::selection

namespace sb::selection {

void Weapon_selection::dismiss_not_enough() {
    if (not_enough_coinobj) not_enough_coinobj->setActive(false);
    click();
}

}  // namespace sb::selection
