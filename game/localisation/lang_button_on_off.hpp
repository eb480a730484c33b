// lang_button_on_off: on a menu's language button; hides the button from players whom the country
// gate places in Pakistan (unless the gate is switched off for the run), who keep the authored texts.
#pragma once

#include "engine/core/component.hpp"

namespace sb::localisation {

class lang_button_on_off : public Component {
    REFLECT_TYPE(lang_button_on_off, Component)
  public:
    static void describe(TypeBuilder<lang_button_on_off>&) {}
    void onFirstFrame() override;
};

}  // namespace sb::localisation
