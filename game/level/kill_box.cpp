#include "game/level/kill_box.hpp"

#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"

#include "game/level/ui_fader.hpp"
#include "game/level/ui_manager.hpp"
#include "game/names/tags.hpp"

namespace sb::level {

namespace {
constexpr const char* kRestartRoutine = "restart";
}

void KillBox::describe(TypeBuilder<KillBox>& t) {
    t.field("RestartOnPlayerKill", &KillBox::RestartOnPlayerKill)
        .field("RestartOnEnemyKill", &KillBox::RestartOnEnemyKill);
}

void KillBox::onTriggerEnter(Collider& other) {
    SceneObject& victim = other.object();
    const bool restart = (RestartOnPlayerKill && victim.tag() == tags::Player) ||
                         (RestartOnEnemyKill && victim.tag() == tags::Enemy);
    world().destroy(victim);
    // A second victim during the fade must not start a second reload.
    if (restart && !isRestarting()) startRoutine(kRestartRoutine, restartLevel());
}

bool KillBox::isRestarting() const {
    return isRoutineRunning(kRestartRoutine);
}

Routine KillBox::restartLevel() {
    // Without a menu manager or its fader the level still restarts after the same pause.
    auto* menus = world().findObjectOfType<UIManager>();
    if (menus && menus->UI_fader) {
        menus->UI_fader->object().setActive(true);
        menus->UI_fader->Fade(UIFader::FadeOut, kRestartFadeSeconds, 0.0f);
    }
    co_await realSeconds(kRestartFadeSeconds);
    world().scenes().reloadActiveScene();
}

}  // namespace sb::level
