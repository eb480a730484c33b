// English: the word table of language 1, English, the default language; its texts are
// content/texts/words/English.json.
#pragma once

#include "game/localisation/language_table.hpp"

namespace sb::localisation {

class English : public LanguageTable<English> {
    REFLECT_TYPE(English, Component)
  public:
    static constexpr int kLanguageNumber = 1;
    static void describe(TypeBuilder<English>& t) { describeTable(t); }
};

}  // namespace sb::localisation
