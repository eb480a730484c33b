// Ends the game from a button: its click binding calls `quit`, and the host closes the game after
// the frame (the window closes, the stored progress is on disk).
//   {"type": "Button", "onClick": [{"object": "exit", "component": "QuitButton", "op": "quit"}]}
#pragma once

#include "engine/core/component.hpp"

namespace sb::shell {

class QuitButton : public Component {
    REFLECT_TYPE(QuitButton, Component)
  public:
    static void describe(TypeBuilder<QuitButton>& t);

    void quit();
};

}  // namespace sb::shell
