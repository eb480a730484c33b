// Langauge_Changer_UI_Text: translates the text of its scene object by its authored wording, through
// the kept Language_Changer_Manager, each time the object becomes active. The wording is captured
// once, so it stays the key across later language changes.
#pragma once

#include <string>

#include "engine/core/component.hpp"

namespace sb::localisation {

class Langauge_Changer_UI_Text : public Component {
    REFLECT_TYPE(Langauge_Changer_UI_Text, Component)
  public:
    std::string temp;  // the authored text
    bool save_orignal_word = false;

    static void describe(TypeBuilder<Langauge_Changer_UI_Text>& t);
    void onActivate() override;
};

}  // namespace sb::localisation
