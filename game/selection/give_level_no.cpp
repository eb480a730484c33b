/*
 * Prepares the level selection for display whenever it is activated: it shows the picture of the
 * stored fighter, then writes numbered labels on the level buttons. The buttons are not held here;
 * they are the two lists of the level_selection_locking found on LockUnLock, and without that
 * component the labels stay as they are. The open list is labelled first and the locked list
 * second, each through the same helper.
 */
#include "game/selection/give_level_no.hpp"

#include <string>

#include "engine/core/world.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/ui/text.hpp"

#include "game/localisation/langauge_changer_ui_text.hpp"
#include "game/localisation/language_changer.hpp"
#include "game/localisation/language_changer_manager.hpp"
#include "game/progression/pref_keys.hpp"
#include "game/selection/level_selection_locking.hpp"

namespace sb::selection {

namespace {

constexpr std::string_view kNumberMark = "{number}";

// A text that translates itself (the "LOCKED" tag) keeps its own wording.
bool translatesItself(const Text& text) {
    const SceneObject& o = text.object();
    return o.getComponent<localisation::Langauge_Changer_UI_Text>() ||
           o.getComponent<localisation::Language_Changer>();
}

// Looks the wording up in the stored language, then puts the number in place of the mark: 7 gives
// "LEVEL 7" when the wording is used as written. A translation without the mark is returned
// unchanged, with no number.
std::string levelLabel(int number) {
    std::string out = localisation::translatedOrAsWritten(std::string(GiveLevelNo::kLevelFormat));
    if (const size_t at = out.find(kNumberMark); at != std::string::npos)
        out.replace(at, kNumberMark.size(), std::to_string(number));
    return out;
}

// Goes depth first, parent before children, so the numbers follow the order of the hierarchy.
void collectTexts(SceneObject& o, std::vector<Text*>& out) {
    if (auto* text = o.getComponent<Text>()) out.push_back(text);
    for (size_t i = 0; i < o.childCount(); ++i) collectTexts(o.child(i), out);
}

}  // namespace

void GiveLevelNo::describe(TypeBuilder<GiveLevelNo>& t) {
    t.field("Characters", &GiveLevelNo::Characters)
        .field("LockUnLock", &GiveLevelNo::LockUnLock)
        .field("count", &GiveLevelNo::count);
}

// Restarts at 1 for each list and skips entry 0, which the lists leave unused. An empty entry uses
// up no number.
void GiveLevelNo::label(std::vector<Ref<SceneObject>>& buttons) {
    count = 1;
    for (size_t i = 1; i < buttons.size(); ++i) {
        if (!buttons[i]) continue;
        std::vector<Text*> texts;
        for (size_t c = 0; c < buttons[i]->childCount(); ++c) collectTexts(buttons[i]->child(c), texts);
        for (Text* text : texts) {
            if (translatesItself(*text)) continue;
            text->setText(levelLabel(count));
            ++count;
        }
    }
}

void GiveLevelNo::onActivate() {
    const int fighter = world().system<PrefStore>().getInt(progression::keys::Character_Selected);
    // A stored number outside the list matches no entry, so every picture is hidden.
    for (size_t i = 0; i < Characters.size(); ++i)
        if (Characters[i]) Characters[i]->setActive(static_cast<int>(i) == fighter);
    auto* locking = LockUnLock ? LockUnLock->getComponent<level_selection_locking>() : nullptr;
    if (!locking) return;
    label(locking->unlocked_levels);
    label(locking->locked_levels);
}

}  // namespace sb::selection
