/*
 * Forwards sound requests by name to one process-wide player, which setAudioPlayer replaces. The
 * player is looked up again on each request, so a newly set one takes over from the next call on.
 */
#include "game/shell/global_audio_player.hpp"

#include "engine/audio/sound_source.hpp"
#include "engine/core/process_state.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"

#include "game/shell/audio_player.hpp"

namespace sb::shell {

namespace {

// A function-local static is built on first use, so callers don't depend on the order of static
// initialisation.
ProcessWide<Ref<AudioPlayer>>& sharedPlayer() {
    static ProcessWide<Ref<AudioPlayer>> player;
    return player;
}

}  // namespace

namespace GlobalAudioPlayer {

AudioPlayer* audioPlayer() {
    return sharedPlayer()->get();
}

void setAudioPlayer(AudioPlayer& player) {
    *sharedPlayer() = Ref<AudioPlayer>(&player);
}

void PlaySFX(std::string_view sfxName) {
    if (AudioPlayer* p = audioPlayer(); p && !sfxName.empty()) p->playSFX(sfxName);
}

void PlaySFXAtPosition(std::string_view sfxName, const glm::vec3& position) {
    if (AudioPlayer* p = audioPlayer(); p && !sfxName.empty()) p->PlaySFXAtPosition(sfxName, position);
}

void PlaySFXAtPosition(std::string_view sfxName, const glm::vec3& position, SceneObject* parent) {
    if (AudioPlayer* p = audioPlayer(); p && !sfxName.empty())
        p->playSFXAtPosition(sfxName, position, parent);
}

// Unlike the effects, an empty music name is passed on to the player.
void PlayMusic(std::string_view musicName) {
    if (AudioPlayer* p = audioPlayer()) p->playMusic(musicName);
}

}  // namespace GlobalAudioPlayer

}  // namespace sb::shell
