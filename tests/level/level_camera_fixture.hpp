// The level camera's test fixture: a World with the level types registered, scenes loaded from
// inline JSON, and the game camera rig as the level scene builds it (the follow on the rig, the main
// camera with its shake and slow motion inside it, two enemy spawn points on the rig, at
// the street's depth to the left and right of the view).
#pragma once

#include <string>

#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/camera.hpp"

#include "game/level/cam_shake.hpp"
#include "game/level/cam_slow_motion_delay.hpp"
#include "game/level/camera_follow.hpp"
#include "game/level/register_level_types.hpp"

#include "tests/support/world_fixture.hpp"

namespace sb::test {

// The rig, one JSON object; `followFields` and `shakeFields` are extra members of the two
// components ("" for none, else starting with a comma).
inline std::string cameraRig(const std::string& followFields = "", const std::string& shakeFields = "") {
    return R"({"name": "GameCamera", "tag": "MC_gb", "components": [
        {"type": "CameraFollow", "Position_For_Enemy": ["spawnLeft", "spawnRight"])" +
           followFields + R"(}],
      "children": [
        {"name": "Main Camera", "tag": "MainCamera", "components": [
            {"type": "Camera"},
            {"type": "CamShake", "camShakeX": [[0, 0.2], [0.5, 0.2]], "camShakeY": [[0, 0, 2, 2], [0.5, 1, 2, 2]])" +
           shakeFields + R"(},
            {"type": "CamSlowMotionDelay"}]},
        {"id": "spawnLeft", "name": "SpawnLeft", "position": [-9, -2, 10]},
        {"id": "spawnRight", "name": "SpawnRight", "position": [9, -2, 10]}]})";
}

class LevelCameraTest : public WorldTest {
  protected:
    LevelCameraTest() { level::registerLevelTypes(); }

    // Loads a scene of the given root objects (a JSON array's contents) and makes it the active one.
    bool load(const std::string& objects) {
        world().resources().addSource("scenes/camera_test.json", R"({"objects": [)" + objects + "]}");
        return world().scenes().loadSceneNow("camera_test");
    }

    SceneObject& object(const char* path) {
        SceneObject* o = world().find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    SceneObject& rig() { return object("GameCamera"); }
    SceneObject& mainCamera() { return object("GameCamera/Main Camera"); }
    level::CameraFollow& follow() { return *rig().getComponent<level::CameraFollow>(); }
    level::CamShake& shake() { return *mainCamera().getComponent<level::CamShake>(); }
    level::CamSlowMotionDelay& slowMotion() {
        return *mainCamera().getComponent<level::CamSlowMotionDelay>();
    }
    Camera& camera() { return *mainCamera().getComponent<Camera>(); }
};

}  // namespace sb::test
