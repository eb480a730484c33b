#include "game/register_game_types.hpp"

#include "game/fighters/register_fighter_types.hpp"
#include "game/sandbox/sandbox.hpp"

namespace sb {

void registerGameTypes() {
    sandbox::registerSandboxTypes();
    fighters::registerFighterTypes();
}

}  // namespace sb
