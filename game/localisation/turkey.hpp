// Turkey: the word table of language 3, Turkish; its texts are content/texts/words/Turkey.json.
#pragma once

#include "game/localisation/language_table.hpp"

namespace sb::localisation {

class Turkey : public LanguageTable<Turkey> {
    REFLECT_TYPE(Turkey, Component)
  public:
    static constexpr int kLanguageNumber = 3;
    static void describe(TypeBuilder<Turkey>& t) { describeTable(t); }
};

}  // namespace sb::localisation
