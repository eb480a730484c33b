/*
 * Keeps the fighter's weapon models hidden until a clip asks for the chosen one, and plays a
 * random voice line on request. The first frame and each later activation take the weapon number
 * from game_data again and hide the listed models; showing and hiding then touch that number's
 * entry alone.
 */
#include "game/fighters/weapon_equip.hpp"

#include "engine/audio/sound_source.hpp"
#include "engine/core/random.hpp"

#include "game/progression/game_data.hpp"

namespace sb::fighters {

void weapon_equip::describe(TypeBuilder<weapon_equip>& t) {
    t.field("weapon_no_to_equip", &weapon_equip::weapon_no_to_equip)
        .field("weapons_obj", &weapon_equip::weapons_obj)
        .field("weapons_holder", &weapon_equip::weapons_holder)
        .field("PlayerVoiceNotes", &weapon_equip::PlayerVoiceNotes)
        .field("m_audioSource", &weapon_equip::m_audioSource)
        .op("Show_Weapon", &weapon_equip::Show_Weapon)
        .op("Hide_Weapon", &weapon_equip::Hide_Weapon)
        .op("Player_Voice_WaveEnd", &weapon_equip::Player_Voice_WaveEnd);
}

void weapon_equip::onFirstFrame() {
    if (!m_audioSource) m_audioSource = getComponent<SoundSource>();
    takeTheChoice();
}

void weapon_equip::onActivate() {
    if (weapons_obj.empty()) return;  // before the first frame, which takes the choice
    takeTheChoice();
}

void weapon_equip::takeTheChoice() {
    // Filled only while the list is empty, so a list from the scene data wins and a later
    // activation does not add the holder's children twice.
    if (weapons_obj.empty() && weapons_holder)
        for (size_t i = 0; i < weapons_holder->childCount(); ++i)
            weapons_obj.emplace_back(&weapons_holder->child(i));
    weapon_no_to_equip = progression::game_data::Instance()->get_ist_weapon_no();
    for (Ref<SceneObject>& weapon : weapons_obj)
        if (weapon) weapon->setActive(false);
}

void weapon_equip::showSelected(bool on) {
    const int n = weapon_no_to_equip;
    // A number below 0, past the end or on an empty entry changes nothing: with 4 entries, 3 is
    // the last that can show.
    if (n < 0 || static_cast<size_t>(n) >= weapons_obj.size() || !weapons_obj[static_cast<size_t>(n)]) return;
    weapons_obj[static_cast<size_t>(n)]->setActive(on);
}

void weapon_equip::Show_Weapon() {
    showSelected(true);
}

void weapon_equip::Hide_Weapon() {
    showSelected(false);
}

void weapon_equip::Player_Voice_WaveEnd() {
    if (PlayerVoiceNotes.empty() || !m_audioSource) return;
    const int pick = Random::range(0, static_cast<int>(PlayerVoiceNotes.size()));
    m_audioSource->playOneShot(PlayerVoiceNotes[static_cast<size_t>(pick)], 1.0f);
}

}  // namespace sb::fighters
