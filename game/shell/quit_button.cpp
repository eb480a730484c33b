/*
 * Passes a button's quit operation on to the platform layer, which closes the game.
 */
#include "game/shell/quit_button.hpp"

#include "engine/platform/platform.hpp"

namespace sb::shell {

void QuitButton::describe(TypeBuilder<QuitButton>& t) {
    t.op("quit", &QuitButton::quit);
}

void QuitButton::quit() {
    world().system<Platform>().quit();
}

}  // namespace sb::shell
