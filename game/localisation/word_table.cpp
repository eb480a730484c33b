/*
 * Reads a language's word table from JSON and hands out its texts as a list indexed by word value.
 * The reader goes on past most faults, so one load reports as many as it can, and it yields a
 * table only if it added no error. wordTexts then loads a table by name, checks that it serves the
 * language asked for and fits the texts to the requested length.
 */
#include "game/localisation/word_table.hpp"

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene_data.hpp"

#include "game/localisation/language_changer.hpp"

namespace sb::localisation {

namespace {

// Used as a position in wordNames(), so the names there must stand in the order of the Word_is
// values.
constexpr int kBlank = static_cast<int>(Language_Changer::Word_is::Blank);

std::shared_ptr<const void> readWordTable(Resources& store, const std::string& name, const std::string& file,
                                          std::vector<LoadError>& errors) {
    const std::optional<std::string> text = store.readText(file);
    if (!text) {
        errors.push_back({file, "", "no such file (no word table named \"" + name + "\")"});
        return nullptr;
    }
    nlohmann::json doc;
    if (!parseJsonText(*text, file, doc, errors)) return nullptr;
    // The list may already hold errors from elsewhere, so success is judged by whether it grew,
    // not by whether it is empty.
    const size_t before = errors.size();
    auto refuse = [&](const std::string& path, const std::string& message) {
        errors.push_back({file, path, message});
    };
    if (!doc.is_object()) {
        refuse("", "expected an object with \"language\" and \"texts\", got " + describeJson(doc));
        return nullptr;
    }
    auto table = std::make_shared<WordTable>();
    for (const auto& [key, value] : doc.items())
        if (key != "language" && key != "texts") refuse("/" + key, "unknown field (known: language, texts)");
    // A missing field comes back as null, fails the integer test and is reported like a wrong
    // value. Reading goes on, so faults in the texts are reported too.
    const nlohmann::json language = doc.value("language", nlohmann::json());
    if (!language.is_number_integer() || language.get<int>() < 1 || language.get<int>() > 9)
        refuse("/language", "expected a language number from 1 to 9, got " + describeJson(language));
    else
        table->language = language.get<int>();
    const nlohmann::json texts = doc.value("texts", nlohmann::json());
    if (!texts.is_object()) {
        refuse("/texts", "expected an object of one text per word, got " + describeJson(texts));
        return nullptr;
    }
    const std::vector<std::string>& names = wordNames();
    table->texts.assign(names.size(), std::string());
    std::vector<bool> seen(names.size(), false);
    for (const auto& [key, value] : texts.items()) {
        const std::string path = "/texts/" + key;
        const auto word = std::find(names.begin(), names.end(), key);
        if (word == names.end()) {
            refuse(path, "no word is named \"" + key + "\"");
            continue;
        }
        const auto index = static_cast<size_t>(word - names.begin());
        // Marked before the value's type is checked, so a word with a wrong value is reported once
        // and not again as having no text.
        seen[index] = true;
        if (!value.is_string()) {
            refuse(path, "expected a text, got " + describeJson(value));
            continue;
        }
        table->texts[index] = value.get<std::string>();
        const bool empty = table->texts[index].empty();
        // Refuses when the two sides differ: an ordinary word with "" gives true against false,
        // and Blank with "x" gives false against true.
        if (empty != (static_cast<int>(index) == kBlank))
            refuse(path, empty ? "only Blank may be empty" : "Blank must be empty in every language");
    }
    for (size_t i = 0; i < names.size(); ++i)
        if (!seen[i]) refuse("/texts", "the word \"" + names[i] + "\" has no text");
    if (errors.size() != before) return nullptr;
    return table;
}

}  // namespace

void registerWordTableKind() {
    Resources::registerKind<WordTable>("texts/words", ".json", readWordTable);
}

std::vector<std::string> wordTexts(Resources& store, const std::string& tableName, int languageNumber,
                                   int count) {
    const std::shared_ptr<const WordTable> table = store.load<WordTable>(tableName);
    if (!table) return {};
    if (table->language != languageNumber) {
        Log::error("LANGUAGE", "the word table \"" + tableName + "\" serves language " +
                                   std::to_string(table->language) + ", not " +
                                   std::to_string(languageNumber));
        return {};
    }
    // A negative count becomes 0 before the conversion to size_t, which would otherwise turn it
    // into a huge length. With three texts in the table, a count of 5 gives those three and two
    // empty ones, and a count of 2 gives the first two.
    std::vector<std::string> texts(static_cast<size_t>(std::max(count, 0)));
    for (size_t i = 0; i < texts.size() && i < table->texts.size(); ++i) texts[i] = table->texts[i];
    return texts;
}

}  // namespace sb::localisation
