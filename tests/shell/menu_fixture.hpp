// A menu session for one case: a fresh preference file (each case starts as a first launch unless it
// writes keys before the scene loads), a World with the shell's types, the platform's address opener
// and share sheet replaced by recording ones, a link table of test addresses and a level scene "1"
// of one marker object.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/resources.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/world.hpp"
#include "engine/host/native_host_services.hpp"
#include "engine/platform/platform.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/touch_driver.hpp"

#include "game/register_game_types.hpp"
#include "game/shell/register_shell_types.hpp"

#include "tests/support/run_program.hpp"
#include "tests/support/scene_search.hpp"

namespace sb::test {

inline const char* kTestLinks = R"({
  "rate_us_link": "https://store.example/rate",
  "more_games_link": "https://store.example/more",
  "more_games_link1": "https://store.example/more-1",
  "fb_link": "https://social.example/page",
  "privacy_link": "https://example.org/privacy",
  "share_headline": "Headline",
  "share_subject": "Subject",
  "share_text": "Play this: "
})";

class MenuSession {
  public:
    // `before` writes the stored keys of the case, and `registerTypes` the types beyond the shell's.
    explicit MenuSession(const std::function<void(PrefStore&)>& before = {},
                         const std::function<void()>& registerTypes = {}) {
        PrefStore::useFile(dir_.file("prefs.json"));
        world_ = std::make_unique<World>(WorldOptions{STREETBRAWL_CONTENT_DIR, 1});
        provideHostServices(*world_, nativeHostServices());
        shell::registerShellTypes();
        if (registerTypes) registerTypes();
        world_->resources().addSource("settings/Links.links.json", kTestLinks);
        auto opener = std::make_unique<RecordingAddressOpener>();
        opener_ = opener.get();
        platform().useAddressOpener(std::move(opener));
        auto sheet = std::make_unique<RecordingShareSheet>();
        sheet_ = sheet.get();
        platform().useShareSheet(std::move(sheet));
        if (before) before(prefs());
    }
    ~MenuSession() {
        world_.reset();
        PrefStore::useFile({});
    }

    World& world() { return *world_; }
    PrefStore& prefs() { return world_->system<PrefStore>(); }
    Platform& platform() { return world_->system<Platform>(); }
    const std::vector<std::string>& opened() const { return opener_->opened; }
    const std::vector<ShareMessage>& shared() const { return sheet_->shared; }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world_->frame(1.0 / 60.0);
    }
    // The object of that name in the running scene, shown or not; fails the test when there is none.
    SceneObject& object(std::string_view name) {
        SceneObject* found = findByName(*world_, name);
        EXPECT_NE(found, nullptr) << "no object named " << name;
        return found ? *found : world_->activeScene().root(0);
    }
    bool shown(std::string_view name) { return object(name).activeInHierarchy(); }

  private:
    TempDir dir_;
    std::unique_ptr<World> world_;
    RecordingAddressOpener* opener_ = nullptr;
    RecordingShareSheet* sheet_ = nullptr;
};

// The real main-menu scene with every game type, on a 1280x720 screen, after its first frames; the
// presses are a finger's on a control found by name.
class RealMenuScene : public MenuSession {
  public:
    explicit RealMenuScene(const std::function<void(PrefStore&)>& before = {})
        : MenuSession(before, [] { registerGameTypes(); }) {
        world().system<EventSystem>().setScreenSize({1280.0f, 720.0f});
        EXPECT_TRUE(world().scenes().loadSceneNow("main_menu"));
        frames(2);
    }
    TouchResult press(std::string_view name) {
        TouchDriver touch(world());
        return touch.press(object(name).path());
    }
};

}  // namespace sb::test
