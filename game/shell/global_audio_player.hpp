// Where everyone reaches the last audio player created.
#pragma once

#include <glm/glm.hpp>
#include <string_view>

namespace sb {
class SceneObject;
}

namespace sb::shell {

class AudioPlayer;

namespace GlobalAudioPlayer {

// The shared access point. Every operation does nothing without a player; the effect ones also
// ignore an empty name.

AudioPlayer* audioPlayer();
void setAudioPlayer(AudioPlayer& player);

void PlaySFX(std::string_view sfxName);
void PlaySFXAtPosition(std::string_view sfxName, const glm::vec3& position);
void PlaySFXAtPosition(std::string_view sfxName, const glm::vec3& position, SceneObject* parent);
void PlayMusic(std::string_view musicName);

}  // namespace GlobalAudioPlayer

}  // namespace sb::shell
