// The three ways a text takes the stored language, on a small scene with the real language files and
// word tables: the word path (a Language_Changer naming a word), its own list of translations, and
// the keyed path (Langauge_Changer_UI_Text through the kept Language_Changer_Manager); what the
// screen shows of Arabic; a language change while a text stays on; a second registry; the country
// gate on the language button.
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/render/ui_drawer.hpp"

#include "game/localisation/lang_button_on_off.hpp"
#include "game/localisation/language_changer.hpp"
#include "game/localisation/language_changer_manager.hpp"
#include "game/shell/main_menu_1.hpp"
#include "game/shell/preloadingscene.hpp"

#include "tests/localisation/language_fixture.hpp"

namespace sb::test {
namespace {

using localisation::Language_Changer;
using localisation::Language_Changer_Manager;

const char* kScene = R"({"objects": [
    {"template": "LanguageManager"},
    {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
      {"name": "Word", "components": [{"type": "RectTransform", "sizeDelta": [600, 100]},
        {"type": "Text", "text": "AUTHORED"}, {"type": "Language_Changer", "word_text_is": "Play"}]},
      {"name": "Own", "components": [{"type": "RectTransform", "sizeDelta": [600, 100]},
        {"type": "Text", "text": "AUTHORED OWN"},
        {"type": "Language_Changer", "word_text_is": "Play",
         "extra_text": ["own 0", "own 1", "own 2", "own 3", "own 4", "لعب", "own 6", "own 7", "own 8", "own 9"]}]},
      {"name": "OwnWithAGap", "components": [{"type": "RectTransform", "sizeDelta": [600, 100]},
        {"type": "Text", "text": "AUTHORED GAP"},
        {"type": "Language_Changer", "word_text_is": "OFF",
         "extra_text": ["gap 0", "gap 1", "gap 2", "", "gap 4", "gap 5", "gap 6", "gap 7", "gap 8", "gap 9"]}]},
      {"name": "Keyed", "components": [{"type": "RectTransform", "sizeDelta": [600, 100]},
        {"type": "Text", "text": "RATE US"}, {"type": "Langauge_Changer_UI_Text"}]},
      {"name": "KeyedMissing", "components": [{"type": "RectTransform", "sizeDelta": [600, 100]},
        {"type": "Text", "text": "NO SUCH KEY"}, {"type": "Langauge_Changer_UI_Text"}]},
      {"name": "Bare", "components": [{"type": "Language_Changer", "word_text_is": "Play"}]},
      {"name": "LanguageButton", "components": [{"type": "lang_button_on_off"}]}]}]})";

struct PathCase {
    std::optional<int> language;
    const char* word;         // Play through the table
    const char* own;          // the own list
    const char* ownWithAGap;  // OFF through the table: one empty own entry
    const char* keyed;        // "RATE US" through the registry
};

const PathCase kPathCases[] = {
    {std::nullopt, "AUTHORED", "own 0", "AUTHORED GAP", "RATE US"},
    {0, "AUTHORED", "own 0", "AUTHORED GAP", "RATE US"},
    {1, "PLAY", "own 1", "OFF", "RATE US"},
    {2, "玩", "own 2", "关闭", "给我们打分"},
    {4, "Играть", "own 4", "OFF", "оцените нас"},
    {5, "لعب", "لعب", "إيقاف", "قيمنا"},
    {9, "遊びます", "own 9", "オフ", "私たちを評価してください"},
    // No table and no file serve 12: the authored texts stay, the own list is too short.
    {12, "AUTHORED", "AUTHORED OWN", "AUTHORED GAP", "RATE US"},
};

TEST(LanguagePaths, EachPathShowsTheStoredLanguage) {
    for (const PathCase& c : kPathCases) {
        SCOPED_TRACE("language " + (c.language ? std::to_string(*c.language) : std::string("absent")));
        LanguageSession s(c.language);
        s.load("paths", kScene);
        EXPECT_EQ(s.textOf("Word"), c.word);
        EXPECT_EQ(s.textOf("Own"), c.own);
        EXPECT_EQ(s.textOf("Keyed"), c.keyed);
        EXPECT_EQ(s.textOf("KeyedMissing"), "NO SUCH KEY");
        EXPECT_TRUE(s.object("Own").getComponent<Language_Changer>()->is_own_text);
        EXPECT_EQ(s.textOf("OwnWithAGap"), c.ownWithAGap);
        // A list with an empty entry is not the component's own: the table serves it.
        EXPECT_FALSE(s.object("OwnWithAGap").getComponent<Language_Changer>()->is_own_text);
        EXPECT_EQ(*Language_Changer::language_number, c.language.value_or(0));
        EXPECT_EQ(s.object("Word").getComponent<Language_Changer>()->selected_text_count_is,
                  static_cast<int>(Language_Changer::Word_is::Play));
    }
}

// Arabic stays in logical order in the text; what reaches the screen is joined and left to right:
// the final beh, the medial ain, the initial lam of "لعب".
TEST(LanguagePaths, ArabicIsShapedOnTheWayToTheScreen) {
    LanguageSession s(5);
    s.load("paths", kScene);
    UiDrawer& drawer = s.world().system<UiDrawer>();
    drawer.build({1280, 720});
    const char* shaped = "\xEF\xBA\x90\xEF\xBB\x8C\xEF\xBB\x9F";  // U+FE90 U+FECC U+FEDF
    for (const char* name : {"Word", "Own"}) {
        SCOPED_TRACE(name);
        const UiDrawer::TextFit fit = drawer.fitOf(*s.object(name).getComponent<Text>());
        ASSERT_EQ(fit.lines.size(), 1u);
        EXPECT_EQ(fit.lines[0], shaped);
        EXPECT_FALSE(fit.missingGlyph);
    }
    const UiDrawer::TextFit keyed = drawer.fitOf(*s.object("Keyed").getComponent<Text>());
    ASSERT_EQ(keyed.lines.size(), 1u);
    EXPECT_EQ(keyed.lines[0], s.platform().textShaper().shapeForDisplay("قيمنا"));
    EXPECT_NE(keyed.lines[0], "قيمنا");
}

// A missing text reads as its key in a release build and as "Undefined" in a development build, so
// a tester sees the gap.
TEST(LanguagePaths, AMissingTextFallsBackByTheKindOfBuild) {
    for (const bool development : {false, true}) {
        SCOPED_TRACE(development ? "development" : "release");
        LanguageSession s(4, development);
        s.load("paths", kScene);
        Language_Changer_Manager* registry = Language_Changer_Manager::Instance();
        ASSERT_NE(registry, nullptr);
        EXPECT_EQ(registry->GetText("NO SUCH KEY"), development ? "Undefined" : "NO SUCH KEY");
        EXPECT_EQ(s.textOf("KeyedMissing"), development ? "Undefined" : "NO SUCH KEY");
        EXPECT_EQ(registry->GetText("rate us"), development ? "Undefined" : "rate us")
            << "keys match exactly";
        EXPECT_EQ(registry->GetText("PLAY"), "Играть");
    }
}

// A change reaches a text at its next activation only; the keyed path's registry reads the new file
// when told, and its texts keep their first wording as the key.
TEST(LanguagePaths, AChangedLanguageReachesATextWhenItIsNextShown) {
    LanguageSession s(1);
    s.load("paths", kScene);
    EXPECT_EQ(s.textOf("Word"), "PLAY");
    s.prefs().setInt(progression::keys::language_selected, 6);
    Language_Changer_Manager::Instance()->language_has_been_changed();
    s.frames(2);
    EXPECT_EQ(s.textOf("Word"), "PLAY");
    EXPECT_EQ(s.textOf("Keyed"), "RATE US");
    s.reactivate("Word");
    s.reactivate("Keyed");
    EXPECT_EQ(s.textOf("Word"), "Jugar");
    EXPECT_EQ(s.textOf("Keyed"), "Nos califica");
    s.prefs().setInt(progression::keys::language_selected, 3);
    Language_Changer_Manager::Instance()->language_has_been_changed();
    s.reactivate("Keyed");
    EXPECT_EQ(s.textOf("Keyed"), "Bizi değerlendirin");
}

// The registry made first is kept across scene loads; the next scene's own one removes itself.
TEST(LanguagePaths, ASecondRegistryLeavesTheFirstAnswering) {
    LanguageSession s(2);
    s.load("paths", kScene);
    Language_Changer_Manager* first = Language_Changer_Manager::Instance();
    ASSERT_NE(first, nullptr);
    s.load("again", kScene);
    s.frames(1);
    EXPECT_EQ(Language_Changer_Manager::Instance(), first);
    EXPECT_EQ(s.world().findObjectsOfType<Language_Changer_Manager>().size(), 1u);
    EXPECT_EQ(s.textOf("Keyed"), "给我们打分");
}

// A text element without a text component is left alone, and nothing is logged for it.
TEST(LanguagePaths, AnObjectWithoutATextIsLeftAlone) {
    LogCapture log;
    LanguageSession s(2);
    s.load("paths", kScene);
    EXPECT_FALSE(s.object("Bare").getComponent<Language_Changer>()->my_text);
    for (const LogLine& line : log.lines()) EXPECT_LT(line.level, LogLevel::Warning) << line.text;
}

TEST(LanguagePaths, TheLanguageButtonHidesBehindTheCountryGate) {
    struct GateCase {
        const char* country;
        bool gateOff;
        bool shown;
    };
    for (const GateCase c : {GateCase{"Pakistan", false, false}, GateCase{"Pakistan", true, true},
                             GateCase{"Turkey", false, true}}) {
        SCOPED_TRACE(std::string(c.country) + (c.gateOff ? ", gate off" : ""));
        LanguageSession s(1);
        *shell::preloadingscene::ignore_country = c.gateOff;
        s.prefs().setString(progression::keys::which_country, c.country);
        s.load("paths", kScene);
        s.frames(1);
        EXPECT_EQ(s.shown("LanguageButton"), c.shown);
    }
}

// The real menu on a first launch: the language panel asks, and the choice shows on the main panel at
// once, on the word path, the keyed path and the rate button alike.
TEST(LanguagePaths, TheLanguagePanelsChoiceShowsOnTheMainPanel) {
    LanguageSession s(std::nullopt);
    ASSERT_TRUE(s.world().scenes().loadSceneNow("main_menu"));
    s.frames(1);
    ASSERT_TRUE(s.shown("LanguagesPanel"));
    EXPECT_EQ(s.textOf("LanguageTitle"), "LANGUAGES");
    s.object("MainMenuCanvas").getComponent<shell::main_menu_1>()->language_selection_panel(9);
    s.frames(1);
    ASSERT_TRUE(s.shown("MainMenuPanel"));
    EXPECT_EQ(s.textOf("PlayLabel"), "遊びます");
    EXPECT_EQ(s.textOf("FightersLabel"), "ファイター");
    // The store holds no answer to the rate question (0), so the rate button offers more games.
    EXPECT_EQ(s.textOf("RateUsLabel"), "その他のゲーム");
}

}  // namespace
}  // namespace sb::test
