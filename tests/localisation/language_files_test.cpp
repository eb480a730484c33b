// Reading a language file: the entries of a good file answer GetText; a broken one stops being read
// where it breaks, keeps what it read before, and the log names the file, the line and the fault.
#include <gtest/gtest.h>

#include "engine/core/log.hpp"

#include "game/localisation/language_changer_manager.hpp"

#include "tests/localisation/language_fixture.hpp"

namespace sb::test {
namespace {

using localisation::Language_Changer_Manager;

// A language number is a position in languageFiles: "Authored" is 0 and "Case" is 3, so a session
// in language 3 reads texts/languages/Case.xml.
const char* kScene = R"({"objects": [
    {"name": "Registry", "components": [{"type": "Language_Changer_Manager",
      "languageFiles": ["Authored", "English", "Chinese", "Case"]}]}]})";

// Keys are upper case and their texts lower case, so an answer shows whether its entry was read:
// "a" came from the file, while "A" is the key handed back, as a release session does for a text
// it lacks.
struct FileCase {
    const char* name;
    const char* xml;
    const char* a;  // what GetText answers for the keys A, B and C
    const char* b;
    const char* c;
    const char* logged;  // a fragment of the warning, or "" for none
};

const FileCase kFileCases[] = {
    {"a good file",
     "<Language ID=\"3\" LANG=\"Test\">\n  <text key=\"A\">a</text>\n  <s key=\"B\">b</s>\n</Language>", "a",
     "b", "C", ""},
    {"an unparsable file",
     "<Language ID=\"3\" LANG=\"Test\">\n  <text key=\"A\">a</text>\n  <text key=\"B\">b</txt>\n</Language>",
     "A", "B", "C", "texts/languages/Case.xml: line 3, column"},
    {"another document element", "<Lang ID=\"3\" LANG=\"Test\">\n  <text key=\"A\">a</text>\n</Lang>", "A",
     "B", "C", "texts/languages/Case.xml: line 1: the document element is <Lang>, expected <Language>"},
    {"no ID", "\n<Language LANG=\"Test\">\n  <text key=\"A\">a</text>\n</Language>", "A", "B", "C",
     "texts/languages/Case.xml: line 2: <Language> has no \"ID\" attribute"},
    {"no LANG", "<Language ID=\"3\">\n  <text key=\"A\">a</text>\n</Language>", "A", "B", "C",
     "texts/languages/Case.xml: line 1: <Language> has no \"LANG\" attribute"},
    {"a non-numeric ID", "<Language ID=\"three\" LANG=\"Test\">\n  <text key=\"A\">a</text>\n</Language>",
     "A", "B", "C", "texts/languages/Case.xml: line 1: the \"ID\" \"three\" is not a whole number"},
    {"another language's ID", "<Language ID=\"2\" LANG=\"Test\">\n  <text key=\"A\">a</text>\n</Language>",
     "A", "B", "C", "texts/languages/Case.xml: line 1: the \"ID\" 2 is not the file's language number 3"},
    {"an entry without a key",
     "<Language ID=\"3\" LANG=\"Test\">\n  <text key=\"A\">a</text>\n  <text name=\"B\">b</text>\n  <text "
     "key=\"C\">c</text>\n</Language>",
     "a", "B", "C", "texts/languages/Case.xml: line 3: the entry <text> has no \"key\" attribute"},
    {"a repeated key",
     "<Language ID=\"3\" LANG=\"Test\">\n  <text key=\"A\">a</text>\n  <text key=\"B\">b</text>\n  <text "
     "key=\"A\">again</text>\n  <text key=\"C\">c</text>\n</Language>",
     "a", "b", "C", "texts/languages/Case.xml: line 4: the key \"A\" is there twice"},
};

TEST(LanguageFiles, ABrokenFileIsReadUpToWhereItBreaks) {
    for (const FileCase& c : kFileCases) {
        SCOPED_TRACE(c.name);
        // Made before the session, so that it is already capturing when the scene load reads the
        // file.
        LogCapture log;
        LanguageSession s(3);
        // The file has to be served before load, which creates the registry that reads it.
        s.serve("texts/languages/Case.xml", c.xml);
        s.load("files", kScene);
        Language_Changer_Manager* registry = Language_Changer_Manager::Instance();
        // A failed assertion inside load leaves only load, so this check is what ends the test
        // before a null registry is used.
        ASSERT_NE(registry, nullptr);
        EXPECT_EQ(registry->GetText("A"), c.a);
        EXPECT_EQ(registry->GetText("B"), c.b);
        EXPECT_EQ(registry->GetText("C"), c.c);
        if (*c.logged) {
            EXPECT_TRUE(log.containsFragment(c.logged))
                << "last logged: " << (log.lines().empty() ? "" : log.lines().back().text);
        } else {
            // Only messages naming the file count here; unrelated log lines do not fail the case.
            EXPECT_FALSE(log.containsFragment("texts/languages/Case.xml"));
        }
    }
}

// Every language file of the content reads whole, carries its position as its "ID", and answers the
// same keys as the authored one.
TEST(LanguageFiles, TheContentsFilesReadWhole) {
    // Filled by language 0, which therefore has to run first; the later languages are compared
    // with it.
    std::vector<std::string> authoredKeys;
    for (int language = 0; language <= 9; ++language) {
        SCOPED_TRACE("language " + std::to_string(language));
        LogCapture log;
        LanguageSession s(language);
        s.load("files", R"({"objects": [{"template": "LanguageManager"}]})");
        EXPECT_FALSE(log.containsFragment("texts/languages/"));
        Language_Changer_Manager* registry = Language_Changer_Manager::Instance();
        ASSERT_NE(registry, nullptr);
        // Asserted rather than expected, because begin() is dereferenced next.
        ASSERT_EQ(registry->lang_dictionary.size(), 1u);
        EXPECT_EQ(registry->lang_dictionary.begin()->first, language);
        std::vector<std::string> keys;
        for (const auto& [key, text] : registry->key_text_dictionary) {
            keys.push_back(key);
            EXPECT_FALSE(text.empty()) << key;
            // The keys are the English wordings themselves, so languages 0 and 1 must map each key
            // to itself, as "RATE US" to "RATE US".
            if (language <= 1) {
                EXPECT_EQ(text, key);
            }
        }
        if (language == 0) {
            authoredKeys = keys;
        } else {
            // The vectors compare element by element, so a missing, extra or differently spelt key
            // fails, and so would a different iteration order.
            EXPECT_EQ(keys, authoredKeys);
        }
    }
}

}  // namespace
}  // namespace sb::test
