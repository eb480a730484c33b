// Russia: the word table of language 4, Russian; its texts are content/texts/words/Russia.json.
#pragma once

#include "game/localisation/language_table.hpp"

namespace sb::localisation {

class Russia : public LanguageTable<Russia> {
    REFLECT_TYPE(Russia, Component)
  public:
    static constexpr int kLanguageNumber = 4;
    static void describe(TypeBuilder<Russia>& t) { describeTable(t); }
};

}  // namespace sb::localisation
