/*
 * Looks up the first wording it saw on each activation, so a translation already on screen is
 * never mistaken for a key.
 */
#include "game/localisation/langauge_changer_ui_text.hpp"

#include "engine/core/scene_object.hpp"
#include "engine/ui/text.hpp"

#include "game/localisation/language_changer_manager.hpp"

namespace sb::localisation {

void Langauge_Changer_UI_Text::describe(TypeBuilder<Langauge_Changer_UI_Text>& t) {
    t.field("temp", &Langauge_Changer_UI_Text::temp)
        .field("save_orignal_word", &Langauge_Changer_UI_Text::save_orignal_word);
}

void Langauge_Changer_UI_Text::onActivate() {
    Language_Changer_Manager* manager = Language_Changer_Manager::Instance();
    Text* text = getComponent<Text>();
    if (!manager || !text) return;
    // The flag marks the capture, not the content of temp, so an empty text counts as captured
    // too.
    if (!save_orignal_word) {
        temp = text->text;
        save_orignal_word = true;
    }
    text->setText(manager->GetText(temp));
}

}  // namespace sb::localisation
