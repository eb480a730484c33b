// Fixture for the wave system, the level starter and the referee: a stand-in canvas that records
// what is asked of it, a stand-in enemy whose death (through its HealthSystem) raises the enemy-
// destroyed event as a real one does, and builders for the wave table of a level.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/prefs/pref_store.hpp"

#include "game/fighters/enemy_actions.hpp"
#include "game/fighters/health_system.hpp"
#include "game/fighters/ingame_gui_link.hpp"
#include "game/level/enemy_wave_system.hpp"
#include "game/level/game_manager.hpp"
#include "game/names/tags.hpp"
#include "game/progression/game_data.hpp"

#include "tests/level/level_scene_fixture.hpp"

namespace sb::test {

class RecordingIngameGui : public Component, public fighters::IIngameGui {
    REFLECT_TYPE(RecordingIngameGui, Component)
  public:
    static inline std::vector<std::string> calls;

    static void describe(TypeBuilder<RecordingIngameGui>& t) { t.implements<fighters::IIngameGui>(); }

    SceneObject* enemyHealthBar() const override { return nullptr; }
    SceneObject* hitButton() const override { return nullptr; }
    SceneObject* defendButton() const override { return nullptr; }
    SceneObject* mainCamera() const override { return nullptr; }
    SceneObject* secondCamera() const override { return nullptr; }
    const std::vector<Ref<SceneObject>>& secondCamsLeft() const override { return none_; }
    const std::vector<Ref<SceneObject>>& secondCamsRight() const override { return none_; }
    SceneObject* joystickOuter() const override { return nullptr; }
    void Remove_Ui_Buttons() override { calls.push_back("Remove_Ui_Buttons"); }
    void Make_Ui_Buttons_True() override { calls.push_back("Make_Ui_Buttons_True"); }
    void Hide_Banner() override { calls.push_back("Hide_Banner"); }
    void show_ad_without_date_checker(const std::string& ad_is) override {
        calls.push_back("show_ad_without_date_checker(" + ad_is + ")");
    }

  private:
    std::vector<Ref<SceneObject>> none_;
};

// Dies as an enemy does for the wave logic: on "Death" it raises OnUnitDestroy with its object.
class StandInEnemy : public Component {
    REFLECT_TYPE(StandInEnemy, Component)
  public:
    static void describe(TypeBuilder<StandInEnemy>& t) { t.op("Death", &StandInEnemy::Death); }
    void Death() {
        if (died_) return;
        died_ = true;
        fighters::EnemyActions::OnUnitDestroy.raise(object());
    }

  private:
    bool died_ = false;
};

inline constexpr const char* kStandInEnemyTemplate = R"({"name": "StandInEnemy", "tag": "Enemy",
    "components": [{"type": "HealthSystem", "MaxHp": 10, "CurrentHp": 10}, {"type": "StandInEnemy"}]})";

// One level's waves: the first group's size and each wave's quota.
struct LevelWaves {
    int maxAttackers = 1;
    std::vector<int> quotas;
};

// The LEVELS table: entry 0 is the placeholder, then one entry per level number.
inline std::string levelsJson(const std::vector<LevelWaves>& levels) {
    std::string out = R"([{"Waves": [], "NumOf_MaxAttackers": 0})";
    for (const LevelWaves& level : levels) {
        out += R"(, {"NumOf_MaxAttackers": )" + std::to_string(level.maxAttackers) + R"(, "Waves": [)";
        for (size_t i = 0; i < level.quotas.size(); ++i)
            out += std::string(i ? ", " : "") + R"({"WaveName": "W)" + std::to_string(i) +
                   R"(", "NumOfEnemies_In_Wave": )" + std::to_string(level.quotas[i]) + "}";
        out += "]}";
    }
    return out + "]";
}

// A fighter the level starter can create: a body and a movement component that stays off until the
// countdown ends.
inline constexpr const char* kStandInPlayerTemplate =
    R"({"name": "StandInPlayer", "tag": "Player", "components": [
    {"type": "PhysicsBody", "useGravity": false}, {"type": "CapsuleCollider"},
    {"type": "PlayerMovement", "enabled": false}]})";

// The objects every level-start scene shares: the canvas with its in-game, joystick and start panels
// (and `extraPanels`, each followed by a comma), the joystick handler, the camera rig with one spawn
// point, and the wave object (off) creating `prefab`.
inline std::string levelStartObjects(const std::string& prefab, const std::vector<LevelWaves>& levels,
                                     const std::string& extraPanels = "") {
    return R"(
            {"id": "hud", "name": "HUD", "tag": "ingamegui", "components": [{"type": "RecordingIngameGui"}],
             "children": [
                {"id": "ingame", "name": "InGame", "active": false},
                {"id": "joy", "name": "JoyPanel", "active": false},
                {"id": "startPanel", "name": "StartPanel", "active": false},)" +
           extraPanels + R"(
                {"id": "handler", "name": "Handler", "components": [{"type": "Joy_Stick_Handler"}]}]},
            {"id": "rig", "name": "CameraRig", "active": false, "components": [
                {"type": "CameraFollow", "Position_For_Enemy": ["spawn"]}],
             "children": [{"id": "spawn", "name": "Spawn", "position": [3, 0, -10]}]},
            {"id": "waves", "name": "Waves", "tag": "wavesystem", "active": false, "components": [
                {"type": "EnemyWave_System", "Enemy_Prefabs": [")" +
           prefab + R"("], "_Camera": "rig", "LEVELS": )" + levelsJson(levels) + "}]}";
}

class WaveSceneTest : public LevelSceneTest {
  protected:
    WaveSceneTest() {
        // The level start writes preferences: into a folder of this test's own.
        std::filesystem::create_directories(prefsFolder_);
        PrefStore::useFile(prefsFolder_ / "prefs.json");
        typeOf<RecordingIngameGui>();
        typeOf<StandInEnemy>();
        RecordingIngameGui::calls.clear();
        world().resources().addSource("templates/StandInEnemy.json", kStandInEnemyTemplate);
    }

    ~WaveSceneTest() override {
        PrefStore::useFile({});
        std::error_code ignored;
        std::filesystem::remove_all(prefsFolder_, ignored);
    }

    static void chooseLevel(int number) { progression::game_data::Instance()->level_no = number; }

    // The camera rig with two spawn points, the canvas, its level bar and joystick, and the wave
    // object (switched off until `startWaves`). `extra` adds objects to the scene.
    bool loadWaveScene(const std::vector<LevelWaves>& levels, const std::string& extra = "",
                       const std::string& prefabs = R"(["StandInEnemy"])") {
        return load(R"(
            {"id": "rig", "name": "Rig", "position": [0, 0, 10], "components": [
                {"type": "CameraFollow", "Position_For_Enemy": ["left", "right"]}],
             "children": [{"id": "left", "name": "Left", "position": [-4, 0, -10]},
                          {"id": "right", "name": "Right", "position": [4, 0, -10]}]},
            {"id": "hud", "name": "HUD", "tag": "ingamegui", "components": [{"type": "RecordingIngameGui"}],
             "children": [{"id": "bar", "name": "LevelBar", "components": [{"type": "Image", "imageType": "Filled"}]},
                          {"id": "stick", "name": "Stick", "components": [{"type": "UIJoystick"}]}]},
            {"name": "Waves", "tag": "wavesystem", "active": false, "components": [
                {"type": "EnemyWave_System", "Enemy_Prefabs": )" +
                    prefabs + R"(, "_Camera": "rig",
                 "Level_Complete_Bar": "bar", "Joystick": "stick", "ingameguiScript": "hud",
                 "LEVELS": )" +
                    levelsJson(levels) + "}]}" + extra);
    }

    // An object by path, shown or hidden.
    SceneObject& anyObject(const char* path) {
        SceneObject* o = world().activeScene().find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }

    void startWaves() {
        anyObject("Waves").setActive(true);
        frames(1);
    }

    level::EnemyWave_System& waves() { return *anyObject("Waves").getComponent<level::EnemyWave_System>(); }
    std::vector<SceneObject*> livingEnemies() { return world().findAllWithTag(tags::Enemy); }
    int living() { return static_cast<int>(livingEnemies().size()); }

    // Kills the first living enemy through its health, as a finishing blow would.
    void killOne() {
        std::vector<SceneObject*> alive = livingEnemies();
        ASSERT_FALSE(alive.empty());
        alive.front()->getComponent<fighters::HealthSystem>()->SubstractHealth(1000);
        frames(1);
    }

    float levelBar() { return component<Image>("HUD/LevelBar").fillAmount(); }

  private:
    const std::filesystem::path prefsFolder_ =
        std::filesystem::temp_directory_path() /
        ("streetbrawl_level_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
         std::to_string(reinterpret_cast<uintptr_t>(this)));
};

}  // namespace sb::test
