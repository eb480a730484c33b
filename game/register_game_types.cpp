#include "game/register_game_types.hpp"

#include "game/sandbox/sandbox.hpp"

namespace sb {

void registerGameTypes() {
    sandbox::registerSandboxTypes();
}

}  // namespace sb
