/*
 * Creates balls one by one in a routine started by onCreate, while a repeating call logs the
 * totals. The routine raises spawned and the BallExpired message raises expired; Announce takes
 * the difference as the balls in play.
 */
#include "game/sandbox/sandbox_spawner.hpp"

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/world.hpp"

namespace sb::sandbox {

void SandboxSpawner::describe(TypeBuilder<SandboxSpawner>& t) {
    t.field("ballTemplate", &SandboxSpawner::ballTemplate)
        .field("interval", &SandboxSpawner::interval)
        .field("maxBalls", &SandboxSpawner::maxBalls)
        .field("spread", &SandboxSpawner::spread)
        .field("spawned", &SandboxSpawner::spawned)
        .field("expired", &SandboxSpawner::expired)
        .op("BallExpired", &SandboxSpawner::BallExpired)
        .op("Announce", &SandboxSpawner::Announce);
}

void SandboxSpawner::onCreate() {
    startRoutine("spawnBalls", spawnBalls());
    scheduleRepeating("Announce", 1.0f, 1.0f);
}

Routine SandboxSpawner::spawnBalls() {
    // The limit counts balls ever created, not those in play, so expired balls are not replaced.
    while (spawned < maxBalls) {
        if (ballTemplate) {
            const glm::vec3 at =
                transform().position() + glm::vec3(Random::range(-spread, spread), 0.0f, 0.0f);
            if (SceneObject* ball = world().instantiate(*ballTemplate, at, glm::quat(1, 0, 0, 0))) {
                ball->setName("Ball " + std::to_string(spawned + 1));
                // Counts only a ball that was really created; after a failed attempt the same
                // number is tried again one interval later.
                ++spawned;
            }
        }
        co_await seconds(interval);
    }
}

void SandboxSpawner::BallExpired(SceneObject* ball) {
    ++expired;
    if (ball) Log::debug("SANDBOX", ball->name() + " expired");
}

void SandboxSpawner::Announce() {
    Log::info("SANDBOX",
              std::to_string(spawned - expired) + " balls in play, " + std::to_string(expired) + " expired");
}

}  // namespace sb::sandbox
