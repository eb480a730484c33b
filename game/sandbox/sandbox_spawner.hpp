// The sandbox scene's spawner: it creates balls from a template on a timed routine. The scene shows the
// engine working without any game content; whole-program tests run it.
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

}  // namespace sb::sandbox
