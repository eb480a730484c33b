/*
 * Asks for the type of each sandbox component so that both become registered.
 */
#include "game/sandbox/register_sandbox_types.hpp"

#include "game/sandbox/sandbox_ball.hpp"
#include "game/sandbox/sandbox_spawner.hpp"

namespace sb::sandbox {

void registerSandboxTypes() {
    typeOf<SandboxSpawner>();
    typeOf<SandboxBall>();
}

}  // namespace sb::sandbox
