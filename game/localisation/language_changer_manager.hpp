// Language_Changer_Manager: the keyed path's registry. One manager is kept across scene loads (a
// later scene's own manager removes itself); it reads the language file of the stored language
// ("language_selected", the position in `languageFiles`) and answers GetText(key), the key being a
// text's English wording. A broken file stops being read where it breaks (the log names the file,
// the line and the fault); what was read before stays.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/process_state.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/resources.hpp"

#include "game/localisation/language_file.hpp"

namespace sb::localisation {

class Language_Changer_Manager : public Component {
    REFLECT_TYPE(Language_Changer_Manager, Component)
  public:
    // What GetText answers for a missing text in a development build.
    static constexpr const char* kUndefined = "Undefined";

    std::vector<Asset<LanguageFile>> languageFiles;  // by language number
    static inline ProcessWide<bool> objCreated;
    int Current_Language_Number = 0;
    std::map<int, std::string> lang_dictionary;              // the loaded file's "ID" and "LANG"
    std::map<std::string, std::string> key_text_dictionary;  // the loaded file's entries
    static inline ProcessWide<Ref<Language_Changer_Manager>> instance;

    // The kept manager; null before the first scene with one.
    static Language_Changer_Manager* Instance() { return instance->get(); }

    static void describe(TypeBuilder<Language_Changer_Manager>& t);
    void onCreate() override;

    void language_has_been_changed();
    std::string GetText(const std::string& key);

  private:
    int storedLanguage();
    void loadLanguageFile();
};

// The text for `key` through the kept manager, or the key itself while there is none.
std::string translatedOrAsWritten(const std::string& key);

}  // namespace sb::localisation
