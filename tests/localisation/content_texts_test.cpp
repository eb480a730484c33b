// Every translated text of the real scenes (start-up, main menu with its fighter, weapon, shop and
// level screens, level), the level buttons' labels the level screen writes, and every text the scenes
// write beyond ASCII, in each of the nine languages, drawn into the element that shows it with the fonts the
// game ships: it must fit its rectangle and every character must have a glyph.
#include <algorithm>
#include <cstdio>

#include <gtest/gtest.h>

#include "engine/core/scene.hpp"
#include "engine/render/ui_drawer.hpp"
#include "engine/ui/rect_transform.hpp"

#include "game/localisation/langauge_changer_ui_text.hpp"
#include "game/localisation/language_changer.hpp"
#include "game/localisation/language_changer_manager.hpp"
#include "game/selection/give_level_no.hpp"
#include "game/selection/level_selection_locking.hpp"
#include "game/shell/rate_us_check.hpp"
#include "game/shell/show_random_texts.hpp"

#include "tests/localisation/language_fixture.hpp"

namespace sb::test {
namespace {

// A text that follows the language, or one the scene writes in a script beyond ASCII (the language
// names on the language panel are each in their own).
bool translates(SceneObject& object) {
    const Text* text = object.getComponent<Text>();
    if (!text) return false;
    if (std::any_of(text->text.begin(), text->text.end(),
                    [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
        return true;
    if (object.getComponent<localisation::Language_Changer>() ||
        object.getComponent<localisation::Langauge_Changer_UI_Text>() ||
        object.getComponent<shell::show_random_texts>())
        return true;
    return object.parent() && object.parent()->getComponent<shell::rate_us_check>();
}

void collect(SceneObject& object, std::vector<SceneObject*>& out) {
    if (translates(object)) out.push_back(&object);
    for (size_t i = 0; i < object.childCount(); ++i) collect(object.child(i), out);
}

// The level buttons' labels that GiveLevelNo writes ("LEVEL {number}" in the language).
void collectLevelLabels(SceneObject& object, std::vector<SceneObject*>& out) {
    auto textsBelow = [&](auto& self, SceneObject& o) -> void {
        if (o.getComponent<Text>() && !translates(o)) out.push_back(&o);
        for (size_t i = 0; i < o.childCount(); ++i) self(self, o.child(i));
    };
    if (auto* locking = object.getComponent<selection::level_selection_locking>())
        for (auto* buttons : {&locking->unlocked_levels, &locking->locked_levels})
            for (Ref<SceneObject>& button : *buttons)
                if (button) textsBelow(textsBelow, *button);
    for (size_t i = 0; i < object.childCount(); ++i) collectLevelLabels(object.child(i), out);
}

// Switches the object and every object above it on, so that it is laid out and drawn.
void showWithAncestors(SceneObject& object) {
    std::vector<SceneObject*> chain;
    for (SceneObject* o = &object; o; o = o->parent()) chain.push_back(o);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->setActive(true);
}

std::string describe(const UiDrawer::TextFit& fit) {
    char size[96];
    std::snprintf(size, sizeof size, "%.0fx%.0f px in a %.0fx%.0f box", fit.width, fit.height, fit.box.x,
                  fit.box.y);
    std::string lines;
    for (const std::string& line : fit.lines) lines += (lines.empty() ? "" : " / ") + line;
    return "\"" + lines + "\" " + size + (fit.missingGlyph ? ", a glyph missing" : "");
}

TEST(ContentTexts, EveryTranslatedTextFitsItsElementInEveryLanguage) {
    size_t measured = 0;
    std::vector<std::string> faults;
    for (const char* scene : {"startup", "main_menu", "1"}) {
        for (int language = 1; language <= 9; ++language) {
            LanguageSession s(language);
            ASSERT_TRUE(s.world().scenes().loadSceneNow(scene)) << scene;
            s.frames(1);
            std::vector<SceneObject*> texts;
            Scene& active = s.world().activeScene();
            std::vector<SceneObject*> levelLabels;
            for (size_t i = 0; i < active.rootCount(); ++i) {
                collect(active.root(i), texts);
                collectLevelLabels(active.root(i), levelLabels);
            }
            ASSERT_FALSE(texts.empty()) << scene;
            // Shown after the others, so that the level screen writes its labels on the way.
            texts.insert(texts.end(), levelLabels.begin(), levelLabels.end());
            for (SceneObject* object : texts) showWithAncestors(*object);
            UiDrawer& drawer = s.world().system<UiDrawer>();
            auto check = [&](SceneObject& object) {
                drawer.build({1280, 720});
                const UiDrawer::TextFit fit = drawer.fitOf(*object.getComponent<Text>());
                ++measured;
                if (!fit.fits() || fit.missingGlyph)
                    faults.push_back(std::string(scene) + ": " + object.path() + " in language " +
                                     std::to_string(language) + ": " + describe(fit));
            };
            // A keyed text whose wording the language file lacks would show in English (and as
            // "Undefined" in a development build).
            const auto* registry = localisation::Language_Changer_Manager::Instance();
            ASSERT_NE(registry, nullptr);
            auto keyed = [&](const std::string& key, SceneObject& object) {
                if (!registry->key_text_dictionary.contains(key))
                    faults.push_back(std::string(scene) + ": " + object.path() + " in language " +
                                     std::to_string(language) + ": the language file has no text for \"" +
                                     key + "\"");
            };
            for (SceneObject* object : texts) {
                if (auto* own = object->getComponent<localisation::Langauge_Changer_UI_Text>())
                    keyed(own->temp, *object);
                if (auto* tips = object->getComponent<shell::show_random_texts>())
                    for (const std::string& tip : tips->texts) keyed(tip, *object);
            }
            for (SceneObject* label : levelLabels)
                keyed(std::string(selection::GiveLevelNo::kLevelFormat), *label);
            if (std::string(scene) == "main_menu") {
                ASSERT_FALSE(levelLabels.empty()) << "the menu has no level buttons to label";
                // Written in the language, not left as the scene's placeholder.
                const std::string& first = levelLabels.front()->getComponent<Text>()->text;
                EXPECT_NE(first.find('1'), std::string::npos) << levelLabels.front()->path() << ": " << first;
            }
            for (SceneObject* object : texts) {
                if (auto* tips = object->getComponent<shell::show_random_texts>()) {
                    for (const std::string& tip : tips->texts) {
                        object->getComponent<Text>()->setText(localisation::translatedOrAsWritten(tip));
                        check(*object);
                    }
                } else {
                    check(*object);
                }
            }
        }
    }
    EXPECT_GT(measured, 500u);
    std::string all;
    for (const std::string& f : faults) all += f + "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " texts do not fit or miss a glyph:\n" << all;
}

}  // namespace
}  // namespace sb::test
