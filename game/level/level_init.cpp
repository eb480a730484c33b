#include "game/level/level_init.hpp"

#include "engine/core/log.hpp"
#include "engine/core/reflection.hpp"
#include "engine/core/scene_data.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"

#include "game/fighters/input_manager.hpp"
#include "game/level/camera_follow.hpp"
#include "game/level/ui_manager.hpp"
#include "game/names/messages.hpp"

namespace sb::level {

namespace {
constexpr const char* kModule = "LEVEL";

// The audio player belongs to the sound module; it is looked up by its type's name so the level
// does not depend on that module.
SceneObject* findAudioPlayer(World& world) {
    const TypeInfo* type = TypeRegistry::find("AudioPlayer");
    if (!type) return nullptr;
    Component* player = world.findObjectOfType(*type);
    return player ? &player->object() : nullptr;
}
}  // namespace

void LevelInit::describe(TypeBuilder<LevelInit>& t) {
    t.field("LevelMusic", &LevelInit::LevelMusic)
        .field("showMenuAtStart", &LevelInit::showMenuAtStart)
        .field("playMusic", &LevelInit::playMusic)
        .field("createInputManager", &LevelInit::createInputManager)
        .field("createUI", &LevelInit::createUI)
        .field("createAudioPlayer", &LevelInit::createAudioPlayer)
        .field("createGameCamera", &LevelInit::createGameCamera)
        .field("audioplayer", &LevelInit::audioplayer)
        .op("PlayLevelMusic", &LevelInit::PlayLevelMusic);
}

SceneObject* LevelInit::createFromTemplate(const char* templateName) {
    // Content may leave a service out; the level then runs without it.
    if (!world().resources().exists(typeid(TemplateDef), templateName)) {
        Log::warning(kModule, std::string("LevelInit: no template \"") + templateName + "\" to create");
        return nullptr;
    }
    return world().instantiate(templateName);
}

void LevelInit::onCreate() {
    settings_ = GameSettings::load(world().resources());
    // The frame rate is the host's pacing; the record's value is kept in `settings()` for it.
    if (settings_) world().setTimeScale(settings_->timeScale);

    audioplayer = findAudioPlayer(world());
    if (!audioplayer && createAudioPlayer) audioplayer = createFromTemplate("AudioPlayer");
    if (createInputManager && !world().findObjectOfType<fighters::InputManager>())
        createFromTemplate("InputManager");
    if (createUI && !world().findObjectOfType<UIManager>()) createFromTemplate("UI");
    if (createGameCamera && !world().findObjectOfType<CameraFollow>()) createFromTemplate("GameCamera");

    if (playMusic && createAudioPlayer) schedule("PlayLevelMusic", kMusicDelaySeconds);
    if (!showMenuAtStart.empty()) {
        if (auto* menus = world().findObjectOfType<UIManager>())
            menus->ShowMenu(showMenuAtStart);
        else
            Log::warning(kModule, "LevelInit: no menu manager to show \"" + showMenuAtStart + "\"");
    }
}

void LevelInit::PlayLevelMusic() {
    if (!audioplayer) {
        Log::info(kModule, "LevelInit: no audio player for the music \"" + LevelMusic + "\"");
        return;
    }
    world().send(*audioplayer, messages::playMusic, LevelMusic);
}

}  // namespace sb::level
