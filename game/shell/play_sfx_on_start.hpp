// Plays one named sound effect where its object stands.
#pragma once

#include <string>

#include "engine/core/component.hpp"

namespace sb::shell {

class PlaySFXOnStart : public Component {
    REFLECT_TYPE(PlaySFXOnStart, Component)
  public:
    std::string sfx;

    static void describe(TypeBuilder<PlaySFXOnStart>& t);
    void onFirstFrame() override;
};

}  // namespace sb::shell
