/*
 * Gathers the registrations of the localisation code in one call: first the two resource kinds,
 * which install the readers for word tables and language files, then one typeOf per component
 * type, so that scene data can use them. A language table takes part here only through its own
 * typeOf line, so adding a language means adding a line as well as its class and word file.
 */
#include "game/localisation/register_localisation_types.hpp"

#include "game/localisation/arabic.hpp"
#include "game/localisation/chinese.hpp"
#include "game/localisation/english.hpp"
#include "game/localisation/indonesia.hpp"
#include "game/localisation/japanese.hpp"
#include "game/localisation/lang_button_on_off.hpp"
#include "game/localisation/langauge_changer_ui_text.hpp"
#include "game/localisation/language_changer.hpp"
#include "game/localisation/language_changer_manager.hpp"
#include "game/localisation/language_file.hpp"
#include "game/localisation/russia.hpp"
#include "game/localisation/spanish.hpp"
#include "game/localisation/turkey.hpp"
#include "game/localisation/vietniem.hpp"
#include "game/localisation/word_table.hpp"

namespace sb::localisation {

void registerLocalisationTypes() {
    registerWordTableKind();
    registerLanguageFileKind();
    typeOf<Language_Changer>();
    typeOf<Language_Changer_Manager>();
    typeOf<Langauge_Changer_UI_Text>();
    typeOf<lang_button_on_off>();
    typeOf<English>();
    typeOf<Chinese>();
    typeOf<Turkey>();
    typeOf<Russia>();
    typeOf<Arabic>();
    typeOf<Spanish>();
    typeOf<Vietniem>();
    typeOf<Indonesia>();
    typeOf<Japanese>();
}

}  // namespace sb::localisation
