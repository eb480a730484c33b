// Spanish: the word table of language 6, Spanish; its texts are content/texts/words/Spanish.json.
#pragma once

#include "game/localisation/language_table.hpp"

namespace sb::localisation {

class Spanish : public LanguageTable<Spanish> {
    REFLECT_TYPE(Spanish, Component)
  public:
    static constexpr int kLanguageNumber = 6;
    static void describe(TypeBuilder<Spanish>& t) { describeTable(t); }
};

}  // namespace sb::localisation
