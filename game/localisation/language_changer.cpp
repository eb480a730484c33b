/*
 * Puts a translation into a text in one of two ways. check_ur_lang reads the stored language
 * number, then either picks from the component's own list by that number or turns its word into an
 * index and hands it, with the scene object, to that language's table. translated_text_is writes a
 * text passed in from outside into the same my_text.
 */
#include "game/localisation/language_changer.hpp"

#include <algorithm>

#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/ui/text.hpp"

#include "game/localisation/arabic.hpp"
#include "game/localisation/chinese.hpp"
#include "game/localisation/english.hpp"
#include "game/localisation/indonesia.hpp"
#include "game/localisation/japanese.hpp"
#include "game/localisation/russia.hpp"
#include "game/localisation/spanish.hpp"
#include "game/localisation/turkey.hpp"
#include "game/localisation/vietniem.hpp"
#include "game/progression/pref_keys.hpp"

namespace sb::localisation {

namespace {

// The table of a language number; null for 0 (the authored texts) and numbers above 9.
WordSource* tableOf(int languageNumber) {
    // The labels are the tables' own numbers, so two languages given the same number would not
    // compile.
    switch (languageNumber) {
        case English::kLanguageNumber:
            return English::Instance();
        case Chinese::kLanguageNumber:
            return Chinese::Instance();
        case Turkey::kLanguageNumber:
            return Turkey::Instance();
        case Russia::kLanguageNumber:
            return Russia::Instance();
        case Arabic::kLanguageNumber:
            return Arabic::Instance();
        case Spanish::kLanguageNumber:
            return Spanish::Instance();
        case Vietniem::kLanguageNumber:
            return Vietniem::Instance();
        case Indonesia::kLanguageNumber:
            return Indonesia::Instance();
        case Japanese::kLanguageNumber:
            return Japanese::Instance();
        default:
            return nullptr;
    }
}

}  // namespace

// Built on the first call and shared by all later ones. Positions in this list serve as word
// indices.
const std::vector<std::string>& wordNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const auto& [name, value] : EnumNames<Language_Changer::Word_is>::values) out.emplace_back(name);
        return out;
    }();
    return names;
}

void Language_Changer::describe(TypeBuilder<Language_Changer>& t) {
    t.field("is_own_text", &Language_Changer::is_own_text)
        .field("extra_text", &Language_Changer::extra_text)
        .field("typesStrings", &Language_Changer::typesStrings)
        .field("word_text_is", &Language_Changer::word_text_is)
        .field("my_text", &Language_Changer::my_text)
        .field("selected_text_count_is", &Language_Changer::selected_text_count_is)
        .op("check_ur_lang", &Language_Changer::check_ur_lang)
        .op("CheckForFills", &Language_Changer::CheckForFills)
        .op("translated_text_is", &Language_Changer::translated_text_is);
}

// An empty list also gives true, which is why check_ur_lang tests for that separately.
bool Language_Changer::CheckForFills() const {
    return std::none_of(extra_text.begin(), extra_text.end(), [](const std::string& s) { return s.empty(); });
}

void Language_Changer::check_ur_lang() {
    // A complete list switches the component to its own texts for good; a list with one gap leaves
    // it on the word table.
    if (!is_own_text && !extra_text.empty() && CheckForFills()) is_own_text = true;
    *language_number = world().system<PrefStore>().getInt(progression::keys::language_selected);
    // A Text on the same object takes precedence over the one assigned to my_text.
    if (Text* own = getComponent<Text>()) my_text = own;

    if (is_own_text) {
        const int n = *language_number;
        // A list of 3 serves languages 0 to 2; with language 5 the text stays as it is.
        if (my_text && n >= 0 && n < static_cast<int>(extra_text.size()))
            my_text->setText(extra_text[static_cast<size_t>(n)]);
        return;
    }
    typesStrings = wordNames();
    const std::string name(enumName(word_text_is));
    // Play is found at position 2, so the index is 2. A name that is not in the list would give
    // the list's size, one past the last word.
    selected_text_count_is =
        static_cast<int>(std::find(typesStrings.begin(), typesStrings.end(), name) - typesStrings.begin());
    WordSource* table = tableOf(*language_number);
    // Language 0 ends here and the text keeps what it shows.
    if (!table) return;
    table->save_words(kWordCount);
    table->what_is_translataion(selected_text_count_is, &object());
}

void Language_Changer::translated_text_is(const std::string& text) {
    // Arabic arrives in logical order; the text drawing shapes it line by line once it is laid out.
    if (my_text) my_text->setText(text);
}

}  // namespace sb::localisation
