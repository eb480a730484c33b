/*
 * Hands its effect name, position and object to the global audio player on the first frame.
 */
#include "game/shell/play_sfx_on_start.hpp"

#include "engine/prefs/pref_store.hpp"

#include "game/fighters/sound_effects.hpp"
#include "game/shell/global_audio_player.hpp"

namespace sb::shell {

void PlaySFXOnStart::describe(TypeBuilder<PlaySFXOnStart>& t) {
    t.field("sfx", &PlaySFXOnStart::sfx);
}

void PlaySFXOnStart::onFirstFrame() {
    // With no name or no player yet, nothing plays and nothing retries later.
    if (sfx.empty() || !GlobalAudioPlayer::audioPlayer()) return;
    GlobalAudioPlayer::PlaySFXAtPosition(sfx, transform().position(), &object());
}

}  // namespace sb::shell
