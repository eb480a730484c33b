/*
 * Takes a level from loading to the start of play. Creation stops game time, shows the start panel
 * and, unless the scripted opening applies, creates the fighter; the first frame then activates
 * the wave system, and start_the_game sets time running and triggers the referee. With the
 * scripted opening, creating the fighter and unlocking the joystick wait for DoStarterAwakeThings
 * and then DoStarterTabToPlayThings. opensWithCutScene picks the route at each stage, so its
 * answer must stay the same throughout the level.
 */
#include "game/level/game_starter.hpp"

#include <string>

#include "engine/anim/animator.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/render/camera.hpp"

#include "game/fighters/ingame_gui_link.hpp"
#include "game/fighters/joy_stick_handler.hpp"
#include "game/fighters/level_type.hpp"
#include "game/fighters/player_combat.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/set_active.hpp"
#include "game/names/messages.hpp"
#include "game/names/tags.hpp"
#include "game/progression/game_data.hpp"
#include "game/progression/pref_keys.hpp"

namespace sb::level {

namespace {
constexpr const char* kModule = "LEVEL";
constexpr const char* kCountdownTrigger = "_123";
// The advertising service picks the network for the level's interstitial.
constexpr const char* kServiceChoice = "";
}  // namespace

void SkyMaterial::describe(TypeBuilder<SkyMaterial>& t) {
    t.field("skyTopColor", &SkyMaterial::skyTopColor).field("skyHorizonColor", &SkyMaterial::skyHorizonColor);
}

void game_starter::describe(TypeBuilder<game_starter>& t) {
    t.field("PlayerSpawned", &game_starter::PlayerSpawned)
        .field("Refree", &game_starter::Refree)
        .field("SwordControls", &game_starter::SwordControls)
        .field("BaseBallBatControls", &game_starter::BaseBallBatControls)
        .field("FightingControls", &game_starter::FightingControls)
        .field("ShootingControls", &game_starter::ShootingControls)
        .field("SkyBoxWithoutCutscene", &game_starter::SkyBoxWithoutCutscene)
        .field("SkyBoxWithCutscene", &game_starter::SkyBoxWithCutscene)
        .field("CutScene", &game_starter::CutScene)
        .field("Is_CutScene", &game_starter::Is_CutScene)
        .field("EnemyWaveSystem", &game_starter::EnemyWaveSystem)
        .field("JoyStick", &game_starter::JoyStick)
        .field("InGamePanel", &game_starter::InGamePanel)
        .field("Joy_Stick", &game_starter::Joy_Stick)
        .field("vocals_sound", &game_starter::vocals_sound)
        .field("camera_obj", &game_starter::camera_obj)
        .field("level_start_panel", &game_starter::level_start_panel)
        .field("ingame_panel", &game_starter::ingame_panel)
        .field("PlayerPrefab", &game_starter::PlayerPrefab)
        .field("levels", &game_starter::levels)
        .field("info", &game_starter::info)
        .field("once_called", &game_starter::once_called)
        .field("ads_obj", &game_starter::ads_obj)
        .field("gui_script", &game_starter::gui_script)
        .field("player", &game_starter::player)
        .op("start_the_game", &game_starter::start_the_game)
        .op("DoStarterAwakeThings", &game_starter::DoStarterAwakeThings)
        .op("DoStarterTabToPlayThings", &game_starter::DoStarterTabToPlayThings);
}

int game_starter::levelNumber() {
    return progression::game_data::Instance()->level_no;
}

// Both conditions must hold: with Is_CutScene set but level_no at 2, the level takes the ordinary
// route. onCreate, onFirstFrame and start_the_game each ask again; a change between them could
// leave the level without a fighter.
bool game_starter::opensWithCutScene() const {
    return Is_CutScene && levelNumber() == 1;
}

void game_starter::setJoystickUsable(bool usable) {
    if (!Joy_Stick) return;
    if (auto* handler = Joy_Stick->getComponent<fighters::Joy_Stick_Handler>())
        handler->Can_Use_Joystick = usable;
}

void game_starter::applySky(const SkyMaterial& sky) {
    if (!sky.isSet()) return;
    // The camera under the level's own rig comes first; another camera in the world is only the
    // fallback, and with neither the sky is left alone.
    Camera* camera = camera_obj ? camera_obj->getComponentInChildren<Camera>(true) : nullptr;
    if (!camera) camera = world().findObjectOfType<Camera>();
    if (!camera) return;
    camera->skyTopColor = sky.skyTopColor;
    camera->skyHorizonColor = sky.skyHorizonColor;
}

void game_starter::onCreate() {
    // A tagged object replaces the one set in the scene data; when none is found, the scene's
    // reference stays.
    if (SceneObject* ads = world().findWithTag(tags::ads_obj)) ads_obj = ads;
    *GameManager::level_start_count += 1;
    // Every level start asks the promotion catalogue for one more interstitial picture, so the
    // game's own interstitial has a new one to show after each level until it keeps four. (The
    // level's outcome resets the count each level, so an even count would never come.)
    if (ads_obj) world().send(*ads_obj, messages::check_more_inst_images);

    // The handler stays locked until DoStarterTabToPlayThings, even though onFirstFrame may
    // already show the joystick's panel.
    setJoystickUsable(false);
    gui_script = world().findWithTag(tags::ingamegui);

    // Game time stands still from here until start_the_game sets the scale back to 1.
    world().setTimeScale(0.0f);
    setActive(level_start_panel, true);

    // On the scripted route the fighter is not created here; DoStarterAwakeThings does it later
    // through the same setUpPlayer.
    if (opensWithCutScene()) {
        applySky(SkyBoxWithCutscene);
    } else {
        applySky(SkyBoxWithoutCutscene);
        setActive(CutScene, false);
        setUpPlayer();
    }

    PrefStore& prefs = world().system<PrefStore>();
    if (!prefs.hasKey(progression::keys::info)) prefs.setInt(progression::keys::info, 0);
    // The flag is stored as soon as the hint is shown, so a later start of level 1 finds 1 and
    // skips it.
    if (levelNumber() == 1 && prefs.getInt(progression::keys::info) == 0) {
        setActive(info, true);
        prefs.setInt(progression::keys::info, 1);
    }
}

// Has no guard against a second run: each call creates another fighter and input relay, so it must
// run once per level, from onCreate or from DoStarterAwakeThings.
void game_starter::setUpPlayer() {
    setActive(camera_obj, true);
    setActive(ingame_panel, true);

    const int fighter = progression::game_data::Instance()->get_ist_character_no();
    // With three entries in PlayerPrefab, 0 to 2 pass and -1 or 3 do not. The test comes first in
    // the condition below, so the list is never indexed out of range; an empty entry is refused as
    // well.
    const bool known = fighter >= 0 && fighter < static_cast<int>(PlayerPrefab.size());
    if (!known || !PlayerPrefab[static_cast<size_t>(fighter)]) {
        Log::error(kModule, "game_starter on \"" + object().name() +
                                "\" has no player template for fighter " + std::to_string(fighter) +
                                " (PlayerPrefab has " + std::to_string(PlayerPrefab.size()) +
                                " entries); the level has no player");
    } else {
        const TemplateDef& prefab = *PlayerPrefab[static_cast<size_t>(fighter)];
        // The starter's own position and rotation are the spawn point, so moving this object in
        // the scene moves the fighter's start.
        PlayerSpawned = world().instantiate(prefab, transform().position(), transform().rotation());
        player = PlayerSpawned;
        // Stored only once the fighter has been created, so a refused number never reaches the
        // preferences.
        world().system<PrefStore>().setInt(progression::keys::Character_Selected, fighter);
        // A rig already running (the scripted opening creates the fighter late) looked for its
        // targets before the fighter existed and would never follow him.
        if (camera_obj) world().send(*camera_obj, messages::UpdatePlayerTargets);
    }

    if (world().resources().exists(typeid(TemplateDef), "InputManager"))
        world().instantiate("InputManager");
    else
        Log::error(kModule, "game_starter: no template \"InputManager\"; the controls reach no fighter");

    // Every level is played as a fist fight.
    if (PlayerSpawned)
        if (auto* combat = PlayerSpawned->getComponent<fighters::PlayerCombat>())
            combat->Switch_COntrols(fighters::Level_Type::Fighting);
    setActive(FightingControls, true);
}

// Runs after onCreate, so on the ordinary route the fighter is set up before the wave system
// creates enemies that may look for him.
void game_starter::onFirstFrame() {
    if (!opensWithCutScene()) {
        setActive(camera_obj, true);
        setActive(JoyStick, true);
        setActive(EnemyWaveSystem, true);
    }
    // Level 1 asks for no advertisement here, and without a HUD the request is simply dropped.
    if (levelNumber() != 1)
        if (fighters::IIngameGui* gui = fighters::findIngameGui(world()))
            gui->show_ad_without_date_checker(kServiceChoice);
}

void game_starter::start_the_game() {
    // A repeated tap ends here, so the countdown trigger and the start steps are not run twice.
    if (once_called) return;
    // The level's canvas may come after the starter in the scene: look again when it was not there.
    if (!gui_script) gui_script = world().findWithTag(tags::ingamegui);
    // A missing canvas, or one without this interface, costs only the hiding of the banner; the
    // level still starts.
    fighters::IIngameGui* gui = gui_script ? gui_script->getInterface<fighters::IIngameGui>() : nullptr;
    if (gui) gui->Hide_Banner();
    once_called = true;
    setActive(level_start_panel, false);
    PrefStore& prefs = world().system<PrefStore>();
    if (levelNumber() == 1 && prefs.getInt(progression::keys::info) == 0) {
        setActive(info, false);
        prefs.setInt(progression::keys::info, 1);
    }

    // The referee is optional: without him, or without his animator, the start goes on and only
    // the countdown animation is lost.
    if (Refree) {
        if (auto* animator = Refree->getComponentInChildren<Animator>(true))
            animator->setTrigger(kCountdownTrigger);
        else
            Log::warning(kModule,
                         "the referee \"" + Refree->name() + "\" has no animation controller to count down");
    }

    // Must come before the branch, because the scripted scene also needs game time to move.
    world().setTimeScale(1.0f);
    if (opensWithCutScene()) {
        // The scripted scene creates the player and hands over to the countdown itself.
        setActive(CutScene, true);
        // Leaving here keeps the joystick locked until DoStarterTabToPlayThings is called.
        return;
    }
    DoStarterTabToPlayThings();
}

void game_starter::DoStarterAwakeThings() {
    setUpPlayer();
}

// Belongs after setUpPlayer, which switches ingame_panel on; in the reverse order the panel would
// end up visible. Setting the time scale again repeats start_the_game's work on the ordinary
// route, but lets this step stand alone when it is called separately.
void game_starter::DoStarterTabToPlayThings() {
    setActive(ingame_panel, false);
    setActive(vocals_sound, true);
    world().setTimeScale(1.0f);
    setActive(JoyStick, false);
    setJoystickUsable(true);
}

}  // namespace sb::level
