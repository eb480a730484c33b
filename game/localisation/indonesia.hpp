// Indonesia: the word table of language 8, Indonesian; its texts are content/texts/words/Indonesia.json.
#pragma once

#include "game/localisation/language_table.hpp"

namespace sb::localisation {

class Indonesia : public LanguageTable<Indonesia> {
    REFLECT_TYPE(Indonesia, Component)
  public:
    static constexpr int kLanguageNumber = 8;
    static void describe(TypeBuilder<Indonesia>& t) { describeTable(t); }
};

}  // namespace sb::localisation
