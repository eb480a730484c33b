// The stored sound settings as the switches and sliders read and write them: a mute switch reads "yes"
// when off, a volume is 0..1 and starts at 0.5 in a fresh store.
#pragma once

#include <string_view>

#include "engine/core/component.hpp"
#include "engine/core/message.hpp"
#include "engine/core/ref.hpp"

namespace sb {
class PrefStore;
class SceneObject;
class Slider;
class World;
}  // namespace sb

namespace sb::shell {

// The volume a fresh store is given.
inline constexpr float kFreshVolume = 0.5f;
// The mixer's output groups of the sound sources (scene data names them): the music volume sets the
// first, the sound volume the second.
inline constexpr std::string_view kMusicGroup = "music";
inline constexpr std::string_view kEffectsGroup = "sfx";

bool switchedOff(World& world, std::string_view key);
// Flips a stored mute switch ("yes" while muted), has its button show the new state with `swap`
// ("sprite_swap" for the music's, "sprite_swap2" for the sound's) and answers whether it now mutes.
// The store decides, not a screen's own flag: the same switch is on the menu and the pause panel.
bool flipSwitch(World& world, std::string_view key, SceneObject* button, const Message<>& swap);

// The stored volume, 0.5 written first when it is missing.
float storedVolume(PrefStore& store, std::string_view key);

// Stores the slider's value, clamped, under `key`.
void storeSliderValue(World& world, std::string_view key, float sliderValue);

// Moves the slider to the stored value and answers it.
float showStoredValue(World& world, const Ref<Slider>& slider, std::string_view key, const Component& owner);

}  // namespace sb::shell
