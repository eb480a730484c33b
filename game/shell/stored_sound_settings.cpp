/*
 * Reads and writes mute switches and volumes in the preference store, so the screens that show
 * them share one state.
 */
#include "game/shell/stored_sound_settings.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/ui/slider.hpp"

namespace sb::shell {

bool switchedOff(World& world, std::string_view key) {
    // Any text other than exactly "yes" counts as playing.
    return world.system<PrefStore>().getString(key) == "yes";
}

bool flipSwitch(World& world, std::string_view key, SceneObject* button, const Message<>& swap) {
    const bool muted = !switchedOff(world, key);
    world.system<PrefStore>().setString(key, muted ? "yes" : "no");
    // Sent after the store is written, because the receiving button reads the store again to pick
    // its look.
    if (button) world.send(*button, swap);
    return muted;
}

float storedVolume(PrefStore& store, std::string_view key) {
    if (!store.hasKey(key)) store.setFloat(key, kFreshVolume);
    return store.getFloat(key);
}

void storeSliderValue(World& world, std::string_view key, float sliderValue) {
    world.system<PrefStore>().setFloat(key, std::clamp(sliderValue, 0.0f, 1.0f));
}

float showStoredValue(World& world, const Ref<Slider>& slider, std::string_view key, const Component& owner) {
    const float stored = storedVolume(world.system<PrefStore>(), key);
    // Set without notifying, so that merely showing the stored value does not run the slider's
    // change handler.
    if (slider)
        slider->setValueWithoutNotify(stored);
    else
        Log::warning("AUDIO", owner.object().path() + ": sen_slider is not set");
    return stored;
}

}  // namespace sb::shell
