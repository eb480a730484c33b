// Arabic: the word table of language 5, Arabic, stored in logical order and unjoined (the text drawing shapes
// it); its texts are content/texts/words/Arabic.json.
#pragma once

#include "game/localisation/language_table.hpp"

namespace sb::localisation {

class Arabic : public LanguageTable<Arabic> {
    REFLECT_TYPE(Arabic, Component)
  public:
    static constexpr int kLanguageNumber = 5;
    static void describe(TypeBuilder<Arabic>& t) { describeTable(t); }
};

}  // namespace sb::localisation
