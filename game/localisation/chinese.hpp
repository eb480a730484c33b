// Chinese: the word table of language 2, Chinese in the simplified script; its texts are
// content/texts/words/Chinese.json.
#pragma once

#include "game/localisation/language_table.hpp"

namespace sb::localisation {

class Chinese : public LanguageTable<Chinese> {
    REFLECT_TYPE(Chinese, Component)
  public:
    static constexpr int kLanguageNumber = 2;
    static void describe(TypeBuilder<Chinese>& t) { describeTable(t); }
};

}  // namespace sb::localisation
