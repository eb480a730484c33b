/*
 * Copies one fighter's portrait and name into the interface's image and text. The three lifecycle
 * callbacks go through showWhenConfigured, which holds back until the lists and the text reference
 * are filled in, and then calls Give_Image_Name. That method reads the selected number from
 * game_data afresh on each call, so calling it again shows a changed selection.
 */
#include "game/hud/ingame_player_image_name.hpp"

#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

#include "game/progression/game_data.hpp"

namespace sb::hud {

void Ingame_Player_Image_Name::describe(TypeBuilder<Ingame_Player_Image_Name>& t) {
    t.field("character_number", &Ingame_Player_Image_Name::character_number)
        .field("_image_Component", &Ingame_Player_Image_Name::_image_Component)
        .field("Players_Images", &Ingame_Player_Image_Name::Players_Images)
        .field("Players_Names", &Ingame_Player_Image_Name::Players_Names)
        .field("Player_Name_Text", &Ingame_Player_Image_Name::Player_Name_Text)
        .op("Give_Image_Name", &Ingame_Player_Image_Name::Give_Image_Name);
}

void Ingame_Player_Image_Name::onCreate() {
    showWhenConfigured();
}

void Ingame_Player_Image_Name::onActivate() {
    showWhenConfigured();
}

void Ingame_Player_Image_Name::onFirstFrame() {
    showWhenConfigured();
}

void Ingame_Player_Image_Name::showWhenConfigured() {
    // Entry 1, the first real fighter, stands for the whole list being filled in; the size test
    // comes first so that the index exists.
    const bool imageSet = Players_Images.size() > 1 && Players_Images[1];
    const bool nameSet = Players_Names.size() > 1 && !Players_Names[1].empty();
    if (imageSet && nameSet && Player_Name_Text) Give_Image_Name();
}

void Ingame_Player_Image_Name::Give_Image_Name() {
    const int n = progression::game_data::Instance()->get_ist_character_no();
    // Stored before the range check, so the field also holds a number that is then refused.
    character_number = n;
    const auto index = static_cast<size_t>(n);
    // A negative number would turn into a huge index in the cast, and n < 1 refuses it along with
    // the placeholder 0. With 4 entries in both lists, 1 to 3 pass and 4 is refused; with lists of
    // unequal length the shorter one sets the limit.
    if (n < 1 || index >= Players_Images.size() || index >= Players_Names.size()) {
        Log::warning("HUD", "Ingame_Player_Image_Name on \"" + object().name() +
                                "\" has no portrait for fighter " + std::to_string(n) +
                                " (Players_Images has " + std::to_string(Players_Images.size()) +
                                " entries, Players_Names " + std::to_string(Players_Names.size()) + ")");
        return;
    }
    // An assigned reference wins over the image on this object. If neither exists, the portrait is
    // skipped and the name is still set.
    Image* image = _image_Component ? _image_Component.get() : getComponent<Image>();
    if (image) image->sprite = Players_Images[index];
    if (Player_Name_Text) Player_Name_Text->setText(Players_Names[index]);
}

}  // namespace sb::hud
