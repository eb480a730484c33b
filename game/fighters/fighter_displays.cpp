#include "game/fighters/fighter_displays.hpp"

#include "engine/core/log.hpp"
#include "engine/core/process_state.hpp"
#include "engine/core/scene_object.hpp"

namespace sb::fighters {

namespace {

// Stands in while no interface module is connected: says so once per World, then stays quiet.
class UnconnectedDisplays final : public FighterDisplays {
  public:
    void setFill(SceneObject& image, float) override { report(image); }
    void setColour(SceneObject& image, const glm::vec4&) override { report(image); }
    void setSliderValue(SceneObject& slider, float) override { report(slider); }
    void setText(SceneObject& text, std::string_view) override { report(text); }
    void setSprite(SceneObject& image, const std::string&) override { report(image); }

    bool reported = false;

  private:
    void report(SceneObject& control) {
        // The flag is shared by all five setters, so the first call of any kind silences the rest.
        if (reported) return;
        reported = true;
        Log::info("FIGHTERS", "no interface controls are connected to the fighters; \"" + control.path() +
                                  "\" and the other displays stay unchanged");
    }
};

struct DisplayState {
    FighterDisplays* installed = nullptr;
    UnconnectedDisplays unconnected;
};

ProcessWide<DisplayState> state;

}  // namespace

void FighterDisplays::install(FighterDisplays* displays) {
    state->installed = displays;
}

FighterDisplays& FighterDisplays::get() {
    if (state->installed) return *state->installed;
    return state->unconnected;
}

}  // namespace sb::fighters
