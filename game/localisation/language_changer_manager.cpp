/*
 * Loads the XML file of the stored language into a dictionary and answers lookups from it. The
 * first manager created is kept across loads and later ones give way to it. GetText never loads
 * anything, so after the stored language changes, language_has_been_changed has to run before the
 * new texts can be found. translatedOrAsWritten is the way in for code that may run without a
 * manager.
 */
#include "game/localisation/language_changer_manager.hpp"

#include <charconv>

#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/platform.hpp"
#include "engine/prefs/pref_store.hpp"

#include "game/progression/pref_keys.hpp"

namespace sb::localisation {

namespace {

constexpr const char* kModule = "LANGUAGE";

// Returns nothing, so the loader can report and leave in one statement.
void refuse(const std::string& file, int line, const std::string& what) {
    Log::warning(kModule, file + ": line " + std::to_string(line) + ": " + what +
                              "; the rest of the file is not read");
}

// The number must fill the whole text: "5" gives 5, while "5a", " 5", "+5", an empty text and a
// number too large for an int give nothing.
std::optional<int> wholeNumber(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || at != end) return std::nullopt;
    return value;
}

}  // namespace

void Language_Changer_Manager::describe(TypeBuilder<Language_Changer_Manager>& t) {
    t.field("languageFiles", &Language_Changer_Manager::languageFiles)
        .field("Current_Language_Number", &Language_Changer_Manager::Current_Language_Number)
        .op("language_has_been_changed", &Language_Changer_Manager::language_has_been_changed)
        .op("GetText", &Language_Changer_Manager::GetText);
}

void Language_Changer_Manager::onCreate() {
    // The flag lets only the first manager through to load the file; the return in the other
    // branch keeps a duplicate from loading it again.
    if (!*objCreated) {
        *instance = Ref<Language_Changer_Manager>(this);
        world().keepAcrossLoads(object());
        *objCreated = true;
    } else {
        // The one kept across loads already holds the language file.
        world().destroy(object());
        return;
    }
    loadLanguageFile();
}

// Reads the preference on each call, so Current_Language_Number is just a copy of the last value
// read.
int Language_Changer_Manager::storedLanguage() {
    Current_Language_Number = world().system<PrefStore>().getInt(progression::keys::language_selected);
    return Current_Language_Number;
}

void Language_Changer_Manager::language_has_been_changed() {
    loadLanguageFile();
}

void Language_Changer_Manager::loadLanguageFile() {
    const int number = storedLanguage();
    // Both are emptied before any check, so a missing or refused file leaves no texts of the
    // previous language behind.
    lang_dictionary.clear();
    key_text_dictionary.clear();
    // The language number is the position in languageFiles. A number outside the list, or an empty
    // slot, ends quietly with no texts.
    if (number < 0 || number >= static_cast<int>(languageFiles.size())) return;
    const Asset<LanguageFile>& asset = languageFiles[static_cast<size_t>(number)];
    if (!asset) return;
    const std::string& file = asset->file;
    const XmlParseResult parsed = world().system<Platform>().xmlReader().parse(asset->text, file);
    if (!parsed.root) {
        Log::warning(kModule, parsed.error + "; the language file is not read");
        return;
    }
    const XmlElement& root = *parsed.root;
    if (root.name != "Language")
        return refuse(file, root.line, "the document element is <" + root.name + ">, expected <Language>");
    const std::string* id = root.attribute("ID");
    const std::string* lang = root.attribute("LANG");
    if (!id) return refuse(file, root.line, "<Language> has no \"ID\" attribute");
    if (!lang) return refuse(file, root.line, "<Language> has no \"LANG\" attribute");
    const std::optional<int> idNumber = wholeNumber(*id);
    if (!idNumber) return refuse(file, root.line, "the \"ID\" \"" + *id + "\" is not a whole number");
    // Records which language the texts belong to, for GetText to compare. If the ID turns out
    // wrong, the key dictionary is still empty, so nothing is found under it.
    lang_dictionary.emplace(*idNumber, *lang);
    if (*idNumber != number)
        return refuse(file, root.line,
                      "the \"ID\" " + *id + " is not the file's language number " + std::to_string(number));
    for (const XmlElement& entry : root.children) {
        const std::string* key = entry.attribute("key");
        if (!key) return refuse(file, entry.line, "the entry <" + entry.name + "> has no \"key\" attribute");
        // A repeated key keeps its first text and ends the reading; the entries before it stay
        // usable.
        if (!key_text_dictionary.emplace(*key, entry.text).second)
            return refuse(file, entry.line, "the key \"" + *key + "\" is there twice");
    }
}

std::string Language_Changer_Manager::GetText(const std::string& key) {
    const int number = storedLanguage();
    // Between a change of the stored language and the reload this test fails, so no text of the
    // old language is returned.
    if (lang_dictionary.contains(number))
        if (const auto it = key_text_dictionary.find(key); it != key_text_dictionary.end()) return it->second;
    // A development build gives kUndefined for a missing translation; other builds fall back to
    // the key, which is the authored wording.
    return world().system<Platform>().isDevelopmentBuild() ? kUndefined : key;
}

std::string translatedOrAsWritten(const std::string& key) {
    Language_Changer_Manager* manager = Language_Changer_Manager::Instance();
    return manager ? manager->GetText(key) : key;
}

}  // namespace sb::localisation
