// show_random_texts: a loading screen's tip. On its first frame it shows one entry of `texts`, each
// equally likely, drawn from the game's seeded random engine, in the stored language when the
// language registry has the tip.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace sb {
class Text;
}  // namespace sb

namespace sb::shell {

class show_random_texts : public Component {
    REFLECT_TYPE(show_random_texts, Component)
  public:
    std::vector<std::string> texts;
    Ref<Text> my_text;  // the text of this object when it has one
    int random_number = 0;

    static void describe(TypeBuilder<show_random_texts>& t);
    void onFirstFrame() override;
};

}  // namespace sb::shell
