// Where fighters and controls ask for a sound effect by name (a footstep on landing, a voice at
// take-off, a menu button's select and press sounds). The level's sound-effect player registers
// itself here; while none has, each request is written to the log at info level and nothing plays,
// so content that names sounds runs before that player exists.
#pragma once

#include <glm/glm.hpp>
#include <string_view>

namespace sb {

class Component;

namespace fighters {

// What a sound-effect player answers.
class ISoundEffectPlayer {
  public:
    virtual ~ISoundEffectPlayer() = default;
    virtual void PlaySFX(std::string_view name) = 0;
    virtual void PlaySFXAtPosition(std::string_view name, const glm::vec3& position) = 0;

  protected:
    ISoundEffectPlayer() = default;
    ISoundEffectPlayer(const ISoundEffectPlayer&) = default;
    ISoundEffectPlayer& operator=(const ISoundEffectPlayer&) = default;
};

namespace SoundEffects {

// Makes `player` (a component implementing the interface) the one that plays; it stops being used
// once the component is destroyed. Reset whenever a World starts.
void setPlayer(Component& owner, ISoundEffectPlayer& player);
void clearPlayer();
bool hasPlayer();

void PlaySFX(std::string_view name);
void PlaySFXAtPosition(std::string_view name, const glm::vec3& position);

}  // namespace SoundEffects
}  // namespace fighters
}  // namespace sb
