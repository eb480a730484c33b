// The sandbox scene's two components: a spawner that creates balls from a template on a timed
// routine, and balls that fall, expire by a scheduled call and report back with a named message.
// The scene shows the engine working without any game content; whole-program tests run it.
#pragma once

#include "engine/core/resources.hpp"
#include "engine/core/scene_data.hpp"
#include "engine/core/scene_object.hpp"

namespace sb::sandbox {

class SandboxSpawner : public Component {
    REFLECT_TYPE(SandboxSpawner, Component)
  public:
    Asset<TemplateDef> ballTemplate;
    float interval = 0.5f;  // game seconds between balls
    int maxBalls = 10;
    float spread = 2.0f;  // balls start within this distance along x
    int spawned = 0;
    int expired = 0;

    static void describe(TypeBuilder<SandboxSpawner>& t);
    void onCreate() override;
    void BallExpired(SceneObject* ball);
    void Announce();

  private:
    Routine spawnBalls();
};

class SandboxBall : public Component {
    REFLECT_TYPE(SandboxBall, Component)
  public:
    float lifetime = 2.0f;
    float fallSpeed = 1.0f;

    static void describe(TypeBuilder<SandboxBall>& t);
    void onCreate() override;
    void onFrame() override;
    void Expire();
};

void registerSandboxTypes();

}  // namespace sb::sandbox
