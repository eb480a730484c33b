/*
 * Runs the enemy waves of a level through two separate managers that listen to the same
 * unit-destroyed event. One takes its wave data by level number, creates a first group and then
 * replaces the fallen until the wave's quota is used up; the other also switches on enemies
 * already placed in the scene and links its waves to areas. Between waves an area trigger can
 * start the next group when the player walks in, and a hand pointer is shown or hidden along the
 * way. Beating the last wave sets waves_completed in GameManager.
 */
#include "game/level/enemy_wave_system.hpp"

#include <algorithm>
#include <numeric>

#include "engine/anim/animator.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/trace.hpp"
#include "engine/core/world.hpp"

#include "game/fighters/enemy_actions.hpp"
#include "game/fighters/enemy_ai.hpp"
#include "game/fighters/fighter_types.hpp"
#include "game/fighters/ingame_gui_link.hpp"
#include "game/fighters/sound_effects.hpp"
#include "game/fighters/ui_joystick.hpp"
#include "game/level/camera_follow.hpp"
#include "game/level/game_manager.hpp"
#include "game/progression/game_data.hpp"

namespace sb::level {

namespace {

constexpr const char* kModule = "LEVEL";

// Adds up the quotas, not the enemies placed in the lists: waves of 3, 5 and 4 give 12.
int quotaSum(const std::vector<EnemyWave>& waves) {
    return std::accumulate(waves.begin(), waves.end(), 0,
                           [](int sum, const EnemyWave& w) { return sum + w.NumOfEnemies_In_Wave; });
}

// A dead enemy gives the player back what a grab took: the joystick and the HUD's action buttons.
void releaseGrabbedControls(SceneObject* joystick, SceneObject* hud) {
    if (joystick)
        if (auto* stick = joystick->getComponent<fighters::UIJoystick>()) {
            stick->returnToStartPos = true;
            stick->Stop_JoyStick_During_Grab = false;
        }
    if (hud)
        if (auto* gui = hud->getInterface<fighters::IIngameGui>()) gui->Make_Ui_Buttons_True();
}

void fillLevelBar(SceneObject* bar, int total, int left) {
    // A total of zero would mean a division by zero, so the bar is left as it is. With a total of
    // 8 and 6 left the fill is 2 / 8, or 0.25: the bar grows as enemies fall.
    if (!bar || total <= 0) return;
    if (auto* image = bar->getComponent<Image>())
        image->setFillAmount(static_cast<float>(total - left) / static_cast<float>(total));
}

// Creates one enemy from a random template at a random spawn point, taking the point's position and
// rotation, then detaches it so it no longer travels with the camera. Null when either list is empty.
SceneObject* spawnAtRandomPoint(World& world, const std::vector<Ref<SceneObject>>& points,
                                const std::vector<Asset<TemplateDef>>& prefabs, const std::string& owner) {
    if (points.empty() || prefabs.empty()) {
        Log::error(kModule, owner + " cannot create an enemy: it has " + std::to_string(points.size()) +
                                " spawn points and " + std::to_string(prefabs.size()) + " enemy templates");
        return nullptr;
    }
    // The upper bound is exclusive, so both indices stay inside their lists; empty lists were
    // turned away above because they leave no index to draw.
    const int pointIndex = Random::range(0, static_cast<int>(points.size()));
    const int prefabIndex = Random::range(0, static_cast<int>(prefabs.size()));
    SceneObject* point = points[static_cast<size_t>(pointIndex)].get();
    const Asset<TemplateDef>& prefab = prefabs[static_cast<size_t>(prefabIndex)];
    if (!point || !prefab) {
        Log::error(kModule, owner + ": spawn point " + std::to_string(pointIndex) + " or enemy template " +
                                std::to_string(prefabIndex) + " is missing");
        return nullptr;
    }
    SceneObject* enemy =
        world.instantiate(*prefab, point->transform().position(), point->transform().rotation(), point);
    if (!enemy) return nullptr;
    enemy->setParent(nullptr, true);
    return enemy;
}

void setAI(SceneObject* enemy, bool enabled) {
    if (!enemy) return;
    if (auto* ai = enemy->getComponent<fighters::EnemyAI>()) ai->enableAI = enabled;
}

}  // namespace

// ---- records -----------------------------------------------------------------------------------

void EnemyWave::describe(TypeBuilder<EnemyWave>& t) {
    t.field("WaveName", &EnemyWave::WaveName)
        .field("AreaCollider", &EnemyWave::AreaCollider)
        .field("EnemyList", &EnemyWave::EnemyList)
        .field("NumOfEnemies_In_Wave", &EnemyWave::NumOfEnemies_In_Wave);
}

bool EnemyWave::waveComplete() const {
    return EnemyList.empty();
}

// Compares by object identity and erases at most one entry. False means the enemy was not listed,
// which is normal for one created at a spawn point.
bool EnemyWave::RemoveEnemyFromWave(SceneObject* g) {
    auto it = std::find_if(EnemyList.begin(), EnemyList.end(),
                           [g](const Ref<SceneObject>& e) { return e.get() == g; });
    if (it == EnemyList.end()) return false;
    EnemyList.erase(it);
    return true;
}

void Waves_Info::describe(TypeBuilder<Waves_Info>& t) {
    t.field("Waves", &Waves_Info::Waves)
        .field("NumOf_MaxAttackers", &Waves_Info::NumOf_MaxAttackers)
        .field("levelType", &Waves_Info::levelType);
}

// ---- hand pointer ------------------------------------------------------------------------------

void HandPointer::describe(TypeBuilder<HandPointer>& t) {
    t.field("sprite", &HandPointer::sprite)
        .field("speed", &HandPointer::speed)
        .field("delayBeforeStart", &HandPointer::delayBeforeStart)
        .field("sfx", &HandPointer::sfx)
        .field("alphaCurve", &HandPointer::alphaCurve)
        .field("HandActive", &HandPointer::HandActive)
        .field("t", &HandPointer::t)
        .field("startTime", &HandPointer::startTime)
        .op("ActivateHandPointer", &HandPointer::ActivateHandPointer)
        .op("DeActivateHandPointer", &HandPointer::DeActivateHandPointer);
}

void HandPointer::onCreate() {
    if (sprite) sprite->setEnabled(false);
}

// Switches the animator and the children, not the object itself, so onFrame() can go on counting
// while the hand is hidden.
void HandPointer::showParts(bool shown) {
    if (auto* animator = object().getComponent<Animator>()) animator->setEnabled(shown);
    for (size_t i = 0; i < object().childCount(); ++i) object().child(i).setActive(shown);
}

// The start time is pushed into the future, so the countdown and the sound hold off for
// delayBeforeStart seconds after an activation.
void HandPointer::ActivateHandPointer() {
    showParts(true);
    HandActive = true;
    startTime = static_cast<float>(clock().gameTime) + delayBeforeStart;
}

void HandPointer::DeActivateHandPointer() {
    showParts(false);
    HandActive = false;
}

// t counts down from 1 to 0, losing speed units per second; when it runs out while the hand is
// active it starts again and plays the sound. At speed 2 that is one round every 0.5 seconds.
// After deactivation t still runs down but is not refilled.
void HandPointer::onFrame() {
    const bool started = clock().gameTime > static_cast<double>(startTime);
    if (t > 0.0f && started) t -= clock().frameTime * speed;
    if (HandActive && t <= 0.0f && started) {
        t = 1.0f;
        if (!sfx.empty()) fighters::SoundEffects::PlaySFX(sfx);
    }
}

// ---- area trigger ------------------------------------------------------------------------------

void AreaColliderTrigger::describe(TypeBuilder<AreaColliderTrigger>& t) {
    t.field("EnemyWaveSystem", &AreaColliderTrigger::EnemyWaveSystem)
        .field("Next_Colliser", &AreaColliderTrigger::Next_Colliser)
        .field("Wave_System", &AreaColliderTrigger::Wave_System);
}

// The holder tagged wavesystem decides which manager this trigger serves: if it carries an
// EnemyWave_System, onTriggerEnter() uses that one and ignores the EnemyWaveSystem reference.
void AreaColliderTrigger::onFirstFrame() {
    if (SceneObject* holder = world().findWithTag("wavesystem"))
        Wave_System = holder->getComponent<EnemyWave_System>();
}

void AreaColliderTrigger::onTriggerEnter(Collider& other) {
    // The trigger is destroyed at the end of the frame; a second collider of the player entering in
    // the same step must not start the wave again.
    if (fired_ || other.object().tag() != "Player") return;
    fired_ = true;
    if (Wave_System) {
        // onUnitDestroy() has already moved the counters to the new wave, so here its first group
        // just has to be created.
        Wave_System->Check_For_EnemySpawn(true);
        if (auto* pointer = world().findObjectOfType<HandPointer>()) pointer->DeActivateHandPointer();
    } else if (EnemyWaveSystem) {
        // The class name is qualified because the member EnemyWaveSystem hides it here. Unlike the
        // other branch, nextWave() also advances the wave index.
        if (auto* older = EnemyWaveSystem->getComponent<level::EnemyWaveSystem>()) older->nextWave();
    }
    world().destroy(object());
}

// ---- EnemyWave_System --------------------------------------------------------------------------

void EnemyWave_System::describe(TypeBuilder<EnemyWave_System>& t) {
    t.field("current_LevelNumber", &EnemyWave_System::current_LevelNumber)
        .field("totalEnemiesInThis_Wave", &EnemyWave_System::totalEnemiesInThis_Wave)
        .field("totalEnemies_This_Level", &EnemyWave_System::totalEnemies_This_Level)
        .field("currentWave", &EnemyWave_System::currentWave)
        .field("totalEnemies_Left_InLevel", &EnemyWave_System::totalEnemies_Left_InLevel)
        .field("totalEnemiesLeft_IN_Wave", &EnemyWave_System::totalEnemiesLeft_IN_Wave)
        .field("MaxAttackers_In_Level", &EnemyWave_System::MaxAttackers_In_Level)
        .field("enemies_Spawned", &EnemyWave_System::enemies_Spawned)
        .field("Enemy_Spawn_Points", &EnemyWave_System::Enemy_Spawn_Points)
        .field("LEVELS", &EnemyWave_System::LEVELS)
        .field("Enemy_Prefabs", &EnemyWave_System::Enemy_Prefabs)
        .field("Level_Complete_Bar", &EnemyWave_System::Level_Complete_Bar)
        .field("Joystick", &EnemyWave_System::Joystick)
        .field("ingameguiScript", &EnemyWave_System::ingameguiScript)
        .field("_Camera", &EnemyWave_System::_Camera)
        .field("EnemySpawned", &EnemyWave_System::EnemySpawned)
        .op("Check_For_EnemySpawn", &EnemyWave_System::Check_For_EnemySpawn)
        .op("SPAWN_ENEMY", &EnemyWave_System::SPAWN_ENEMY)
        .op("make_game_win", &EnemyWave_System::make_game_win)
        .op("SetEnemyTactics", &EnemyWave_System::SetEnemyTactics);
}

// Null for a level number outside LEVELS, which callers take as a reason to do nothing.
const Waves_Info* EnemyWave_System::levelData() const {
    if (current_LevelNumber < 0 || current_LevelNumber >= static_cast<int>(LEVELS.size())) return nullptr;
    return &LEVELS[static_cast<size_t>(current_LevelNumber)];
}

// Order matters: ready_, the counters and the spawn points must be in place before
// Check_For_EnemySpawn(), which does nothing while ready_ is false and otherwise draws from those
// points at once. Without wave data ready_ stays false, and deaths are not counted against a wave.
void EnemyWave_System::onCreate() {
    // A level number above kHighestAuthoredLevel is replaced by a random one from the replay
    // range; the + 1 makes kReplayHighest itself a possible draw, as range() leaves out its upper
    // bound.
    const int chosen = progression::game_data::Instance()->level_no;
    current_LevelNumber =
        chosen <= kHighestAuthoredLevel ? chosen : Random::range(kReplayLowest, kReplayHighest + 1);
    const Waves_Info* level = levelData();
    if (!level || level->Waves.empty()) {
        Log::error(kModule, "EnemyWave_System on \"" + object().name() + "\" has no waves for level " +
                                std::to_string(current_LevelNumber) + " (LEVELS has " +
                                std::to_string(LEVELS.size()) + " entries); no enemies are created");
        return;
    }
    ready_ = true;
    checkLevelData();

    currentWave = 0;
    MaxAttackers_In_Level = level->NumOf_MaxAttackers;
    // Quotas of 3 and 5, for example, give 3 left in the wave and 8 left in the level.
    totalEnemiesInThis_Wave = totalEnemiesLeft_IN_Wave = level->Waves.front().NumOfEnemies_In_Wave;
    totalEnemies_This_Level = totalEnemies_Left_InLevel = quotaSum(level->Waves);

    enemies_Spawned = 0;
    hideHandPointer();
    if (!ingameguiScript) ingameguiScript = world().findWithTag("ingamegui");
    // When _Camera is set, the follow component is looked for there and nowhere else; the world is
    // searched only when it is not. The points are children of the rig, so later spawns use
    // wherever the camera has moved to.
    SceneObject* rig = _Camera.get();
    CameraFollow* follow = rig ? rig->getComponent<CameraFollow>() : world().findObjectOfType<CameraFollow>();
    if (follow)
        Enemy_Spawn_Points = follow->Position_For_Enemy;
    else
        Log::error(kModule, "EnemyWave_System finds no CameraFollow to take the enemy spawn points from");

    Check_For_EnemySpawn(true);
    schedule("SetEnemyTactics", kTacticsDelaySeconds);
}

// Reports doubtful level data and changes nothing. levelData() is dereferenced unchecked, so call
// this only once the level is known to exist.
void EnemyWave_System::checkLevelData() const {
    // A first group larger than a wave's quota creates enemies the wave does not count: their deaths
    // would be counted against the next wave.
    const Waves_Info& level = *levelData();
    if (level.NumOf_MaxAttackers < 1)
        Log::warning(kModule, "level " + std::to_string(current_LevelNumber) + " has NumOf_MaxAttackers " +
                                  std::to_string(level.NumOf_MaxAttackers) +
                                  ": its waves start with no enemy");
    for (size_t i = 0; i < level.Waves.size(); ++i)
        if (level.NumOf_MaxAttackers > level.Waves[i].NumOfEnemies_In_Wave)
            Log::warning(kModule, "level " + std::to_string(current_LevelNumber) + ", wave " +
                                      std::to_string(i) + ": the first group of " +
                                      std::to_string(level.NumOf_MaxAttackers) +
                                      " is larger than the wave's " +
                                      std::to_string(level.Waves[i].NumOfEnemies_In_Wave) + " enemies");
}

// Paired with onDeactivate(), so deaths are counted only while this component is active and a
// reactivation does not leave two subscriptions.
void EnemyWave_System::onActivate() {
    fighters::EnemyActions::OnUnitDestroy.subscribe(*this, &EnemyWave_System::onUnitDestroy);
}

void EnemyWave_System::onDeactivate() {
    fighters::EnemyActions::OnUnitDestroy.unsubscribe(*this);
}

// With Pr_Once it creates the first group of NumOf_MaxAttackers enemies; otherwise at most one, if
// the quota is not used up. With a quota of 5 and a group of 2, two come at the start, one after
// each of the first three deaths, and none after the fourth, because enemies_Spawned is then 5.
void EnemyWave_System::Check_For_EnemySpawn(bool Pr_Once) {
    const Waves_Info* level = levelData();
    if (!ready_ || !level) return;
    // A group of one takes the single-enemy path below, which also checks the quota.
    if (Pr_Once && level->NumOf_MaxAttackers != 1) {
        for (int i = 0; i < level->NumOf_MaxAttackers; ++i) SPAWN_ENEMY();
        return;
    }
    if (currentWave < 0 || currentWave >= static_cast<int>(level->Waves.size())) return;
    if (enemies_Spawned != level->Waves[static_cast<size_t>(currentWave)].NumOfEnemies_In_Wave) SPAWN_ENEMY();
}

void EnemyWave_System::SPAWN_ENEMY() {
    ++enemies_Spawned;
    SceneObject* enemy = spawnAtRandomPoint(world(), Enemy_Spawn_Points, Enemy_Prefabs, "EnemyWave_System");
    if (!enemy) return;
    // The enemy waits for the countdown or the wave logic to let it fight.
    setAI(enemy, false);
    EnemySpawned = enemy;
    if (Trace::on()) Trace::write("spawn", object().name(), enemy->name(), nlohmann::json(currentWave));
}

// The argument is unused: whichever unit is destroyed counts against the current wave. The kill
// total rises even when no level data was found.
void EnemyWave_System::onUnitDestroy(SceneObject& /*g*/) {
    releaseGrabbedControls(Joystick.get(), ingameguiScript.get());
    *GameManager::total_enemies_killed += 1;
    if (!ready_) return;  // without level data there is no wave to count against
    --totalEnemies_Left_InLevel;
    --totalEnemiesLeft_IN_Wave;
    fillLevelBar(Level_Complete_Bar.get(), totalEnemies_This_Level, totalEnemies_Left_InLevel);

    if (totalEnemiesLeft_IN_Wave >= 1) {
        Check_For_EnemySpawn(false);
        return;
    }
    const Waves_Info* level = levelData();
    if (!level) return;
    const int waveCount = static_cast<int>(level->Waves.size());
    // This is the last wave. Testing for exactly zero schedules the win once, since a further
    // death would take the count to -1.
    if (currentWave >= waveCount - 1) {
        if (totalEnemies_Left_InLevel == 0) schedule("make_game_win", kWinDelaySeconds);
        return;
    }
    // Must be reset before the new group is created, since SPAWN_ENEMY() counts up from here to
    // the new wave's quota.
    enemies_Spawned = 0;
    ++currentWave;
    totalEnemiesInThis_Wave = totalEnemiesLeft_IN_Wave =
        level->Waves[static_cast<size_t>(currentWave)].NumOfEnemies_In_Wave;
    // Without a hand pointer the new wave waits for the player to walk into the next area trigger.
    if (hasHandPointer()) Check_For_EnemySpawn(true);
}

void EnemyWave_System::make_game_win() {
    *GameManager::waves_completed = true;
}

// A member of its own, so that schedule() can reach the manager's static call through the op name
// given in describe().
void EnemyWave_System::SetEnemyTactics() {
    fighters::EnemyManager::SetEnemyTactics();
}

bool EnemyWave_System::hasHandPointer() const {
    return world().findObjectOfType<HandPointer>() != nullptr;
}

void EnemyWave_System::hideHandPointer() {
    if (auto* pointer = world().findObjectOfType<HandPointer>()) pointer->DeActivateHandPointer();
}

// ---- EnemyWaveSystem ---------------------------------------------------------------------------

void EnemyWaveSystem::describe(TypeBuilder<EnemyWaveSystem>& t) {
    t.field("MaxAttackers", &EnemyWaveSystem::MaxAttackers)
        .field("EnemyWaves", &EnemyWaveSystem::EnemyWaves)
        .field("currentWave", &EnemyWaveSystem::currentWave)
        .field("activateSlowMotionOnLastHit", &EnemyWaveSystem::activateSlowMotionOnLastHit)
        .field("effectDuration", &EnemyWaveSystem::effectDuration)
        .field("loadNewLevel", &EnemyWaveSystem::loadNewLevel)
        .field("levelName", &EnemyWaveSystem::levelName)
        .field("Enemy_Spawn_Points", &EnemyWaveSystem::Enemy_Spawn_Points)
        .field("Enemy_Prefabs", &EnemyWaveSystem::Enemy_Prefabs)
        .field("total_Enemies_To_Be_Spawned_In_This_Level",
               &EnemyWaveSystem::total_Enemies_To_Be_Spawned_In_This_Level)
        .field("total_Enemies_in_this_level", &EnemyWaveSystem::total_Enemies_in_this_level)
        .field("Level_Complete_Bar", &EnemyWaveSystem::Level_Complete_Bar)
        .field("Joystick", &EnemyWaveSystem::Joystick)
        .field("ingameguiScript", &EnemyWaveSystem::ingameguiScript)
        .field("Waves_Spawned", &EnemyWaveSystem::Waves_Spawned)
        .op("SPAWN_ENEMY", &EnemyWaveSystem::SPAWN_ENEMY)
        .op("make_game_win", &EnemyWaveSystem::make_game_win)
        .op("SetEnemyTactics", &EnemyWaveSystem::SetEnemyTactics)
        .op("nextWave", &EnemyWaveSystem::nextWave)
        .implements<fighters::IEnemyAttackerLimit>();
}

// Hides the placed enemies until startWave() shows their wave, first dropping empty references so
// the loop can use the rest unchecked. A disabled component leaves the scene as it is. The spawn
// points come from the player's UnitState, not from the camera rig.
void EnemyWaveSystem::onCreate() {
    if (!enabled()) return;
    for (EnemyWave& wave : EnemyWaves) {
        std::erase_if(wave.EnemyList, [](const Ref<SceneObject>& e) { return !e; });
        for (const Ref<SceneObject>& enemy : wave.EnemyList) enemy->setActive(false);
    }
    if (SceneObject* player = world().findWithTag("Player"))
        if (auto* state = player->getComponent<fighters::UnitState>())
            Enemy_Spawn_Points = state->points_For_enemy;
}

// onUnitDestroy() lowers the quotas themselves, so a second activation counts what is left: quotas
// of 3 and 4 give 7 at first, and 5 after two kills.
void EnemyWaveSystem::onActivate() {
    if (!ingameguiScript) ingameguiScript = world().findWithTag("ingamegui");
    if (!Level_Complete_Bar) Level_Complete_Bar = world().findWithTag("level_bar");
    fighters::EnemyActions::OnUnitDestroy.subscribe(*this, &EnemyWaveSystem::onUnitDestroy);
    // Counted afresh on each activation, so switching the object off and on does not double them.
    total_Enemies_To_Be_Spawned_In_This_Level = total_Enemies_in_this_level = quotaSum(EnemyWaves);
}

void EnemyWaveSystem::onDeactivate() {
    fighters::EnemyActions::OnUnitDestroy.unsubscribe(*this);
}

// The first area is switched on and handed to the camera before the wave begins, so a rig that
// uses wave areas holds from the start.
void EnemyWaveSystem::onFirstFrame() {
    if (!Joystick) Joystick = world().findWithTag("JoyStick");
    currentWave = 0;
    if (!validWave(0)) {
        Log::error(kModule, "EnemyWaveSystem on \"" + object().name() + "\" has no waves");
        return;
    }
    if (BoxCollider* area = EnemyWaves.front().AreaCollider.get()) {
        area->object().setActive(true);
        if (auto* follow = world().findObjectOfType<CameraFollow>()) follow->CurrentAreaCollider = area;
    }
    if (auto* pointer = world().findObjectOfType<HandPointer>()) pointer->ActivateHandPointer();
    startWave();
}

// Shows the enemies placed for the wave and adds at most one created enemy; later ones come in
// through onUnitDestroy() as others fall.
void EnemyWaveSystem::startWave() {
    if (auto* pointer = world().findObjectOfType<HandPointer>()) pointer->DeActivateHandPointer();
    if (validWave(currentWave))
        for (const Ref<SceneObject>& enemy : EnemyWaves[static_cast<size_t>(currentWave)].EnemyList)
            if (enemy) enemy->setActive(true);
    SPAWN_ENEMY();
    schedule("SetEnemyTactics", EnemyWave_System::kTacticsDelaySeconds);
}

// Stops once a single enemy of the quota remains. With a quota of 4, one is created at the start
// and one after each of the first two deaths, three in all, which leaves one place in the quota
// for an enemy already in the scene.
void EnemyWaveSystem::SPAWN_ENEMY() {
    if (Waves_Spawned >= static_cast<int>(EnemyWaves.size()) || !validWave(currentWave) ||
        EnemyWaves[static_cast<size_t>(currentWave)].NumOfEnemies_In_Wave <= 1)
        return;
    spawnAtRandomPoint(world(), Enemy_Spawn_Points, Enemy_Prefabs, "EnemyWaveSystem");
}

// The wave's quota and the level total both fall by one per destroyed unit, listed or not.
// RemoveEnemyFromWave() just keeps the list up to date, so its result is not needed.
void EnemyWaveSystem::onUnitDestroy(SceneObject& g) {
    releaseGrabbedControls(Joystick.get(), ingameguiScript.get());
    *GameManager::total_enemies_killed += 1;
    if (!validWave(currentWave)) return;
    EnemyWave& wave = EnemyWaves[static_cast<size_t>(currentWave)];
    wave.RemoveEnemyFromWave(&g);
    --wave.NumOfEnemies_In_Wave;
    --total_Enemies_To_Be_Spawned_In_This_Level;
    fillLevelBar(Level_Complete_Bar.get(), total_Enemies_in_this_level,
                 total_Enemies_To_Be_Spawned_In_This_Level);
    // The level total is tested before the wave's quota, because after the final kill there is no
    // next area to open.
    if (total_Enemies_To_Be_Spawned_In_This_Level <= 0) {
        make_game_win();
        return;
    }
    if (wave.NumOfEnemies_In_Wave != 0) {
        SPAWN_ENEMY();
        return;
    }
    // The wave is beaten: the camera moves on to the next area and the old one becomes the trigger
    // that starts the next wave when the player walks in.
    if (validWave(currentWave + 1))
        if (auto* follow = world().findObjectOfType<CameraFollow>())
            follow->CurrentAreaCollider = EnemyWaves[static_cast<size_t>(currentWave) + 1].AreaCollider;
    if (auto* pointer = world().findObjectOfType<HandPointer>()) pointer->ActivateHandPointer();
    if (BoxCollider* area = wave.AreaCollider.get()) {
        area->isTrigger = true;
        area->refreshShape();
        SceneObject& holder = area->object();
        // An area that already has the trigger keeps it; two on one object would each call
        // nextWave() and skip a wave.
        AreaColliderTrigger* trigger = holder.getComponent<AreaColliderTrigger>();
        if (!trigger) trigger = holder.addComponent<AreaColliderTrigger>();
        // onTriggerEnter() reaches nextWave() through this reference when it has found no
        // EnemyWave_System.
        trigger->EnemyWaveSystem = &object();
    }
}

// Both counters rise before startWave(), which reads currentWave for the placed enemies and,
// through SPAWN_ENEMY(), Waves_Spawned as well. After the last wave the call does nothing.
void EnemyWaveSystem::nextWave() {
    if (!validWave(currentWave + 1)) return;
    ++currentWave;
    ++Waves_Spawned;
    startWave();
}

// Called directly when the level total runs out, with no delay, whereas EnemyWave_System schedules
// its own version.
void EnemyWaveSystem::make_game_win() {
    *GameManager::waves_completed = true;
}

void EnemyWaveSystem::SetEnemyTactics() {
    fighters::EnemyManager::SetEnemyTactics();
}

}  // namespace sb::level
