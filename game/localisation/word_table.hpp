// The words of one language as content data (content/texts/words/NAME.json): its language number and
// one text per word, keyed by the word's name. Checked when read: every word exactly
// once, nothing else, and only Blank empty.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sb {
class Resources;
}  // namespace sb

namespace sb::localisation {

struct WordTable {
    int32_t language = 0;
    std::vector<std::string> texts;  // by word value
};

// Makes the word tables loadable by name ("Chinese": texts/words/Chinese.json).
void registerWordTableKind();

// The table's texts for `languageNumber`, in a list of `count` entries (the words beyond the table's
// stay empty); empty when the table cannot be read or serves another language (both logged).
std::vector<std::string> wordTexts(Resources& store, const std::string& tableName, int languageNumber,
                                   int count);

}  // namespace sb::localisation
