/*
 * Draws one tip at random and writes it, translated where possible, into a text; the index stays
 * readable in random_number.
 */
#include "game/shell/show_random_texts.hpp"

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/ui/text.hpp"

#include "game/localisation/language_changer_manager.hpp"

namespace sb::shell {

void show_random_texts::describe(TypeBuilder<show_random_texts>& t) {
    t.field("texts", &show_random_texts::texts)
        .field("my_text", &show_random_texts::my_text)
        .field("random_number", &show_random_texts::random_number);
}

void show_random_texts::onFirstFrame() {
    // A Text on this object wins over the one set in the scene data.
    if (Text* own = getComponent<Text>()) my_text = own;
    if (texts.empty()) {
        Log::warning("SHELL", object().path() + ": show_random_texts has no texts to pick from");
        return;
    }
    // Four texts give range(0, 4) and an index from 0 to 3, so the upper bound must be exclusive.
    // The draw replaces a number set in scene data.
    random_number = Random::range(0, static_cast<int>(texts.size()));
    if (my_text)
        my_text->setText(localisation::translatedOrAsWritten(texts[static_cast<size_t>(random_number)]));
    else
        Log::warning("SHELL", object().path() + ": show_random_texts has no text to show its pick in");
}

}  // namespace sb::shell
