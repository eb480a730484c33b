// Japanese: the word table of language 9, Japanese; its texts are content/texts/words/Japanese.json.
#pragma once

#include "game/localisation/language_table.hpp"

namespace sb::localisation {

class Japanese : public LanguageTable<Japanese> {
    REFLECT_TYPE(Japanese, Component)
  public:
    static constexpr int kLanguageNumber = 9;
    static void describe(TypeBuilder<Japanese>& t) { describeTable(t); }
};

}  // namespace sb::localisation
