// Vietniem: the word table of language 7, Vietnamese; its texts are content/texts/words/Vietniem.json.
#pragma once

#include "game/localisation/language_table.hpp"

namespace sb::localisation {

class Vietniem : public LanguageTable<Vietniem> {
    REFLECT_TYPE(Vietniem, Component)
  public:
    static constexpr int kLanguageNumber = 7;
    static void describe(TypeBuilder<Vietniem>& t) { describeTable(t); }
};

}  // namespace sb::localisation
