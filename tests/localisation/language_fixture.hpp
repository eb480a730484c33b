// A session for the language tests: a fresh store (a case writes "language_selected" and the
// country before the scene loads), every game type, the release or the
// development set-up, language files served from memory, and helpers for the texts of a scene.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/platform/platform.hpp"
#include "engine/ui/text.hpp"

#include "game/progression/pref_keys.hpp"
#include "game/register_game_types.hpp"

#include "tests/shell/menu_fixture.hpp"

namespace sb::test {

// Chooses the development or the release set-up for the World made while it lives.
class BuildKind {
  public:
    explicit BuildKind(bool development) : saved_(Platform::launchOptions()) {
        Platform::launchOptions().developmentBuild = development;
    }
    ~BuildKind() { Platform::launchOptions() = saved_; }

  private:
    PlatformLaunchOptions saved_;
};

// The stored language of a case; nullopt leaves "language_selected" absent.
inline std::function<void(PrefStore&)> storedLanguage(std::optional<int> number) {
    return [number](PrefStore& store) {
        if (number) store.setInt(progression::keys::language_selected, *number);
    };
}

class LanguageSession : private BuildKind, public MenuSession {
  public:
    explicit LanguageSession(std::optional<int> language, bool development = false)
        : BuildKind(development), MenuSession(storedLanguage(language), [] { registerGameTypes(); }) {}

    void serve(const std::string& file, const std::string& text) {
        world().resources().addSource(file, text);
    }
    // Loads the scene from the text and runs its first frame.
    void load(const std::string& name, const std::string& scene) {
        serve("scenes/" + name + ".json", scene);
        ASSERT_TRUE(world().scenes().loadSceneNow(name));
        frames(1);
    }
    std::string textOf(std::string_view object) {
        Text* text = this->object(object).getComponent<Text>();
        return text ? text->text : std::string("(no text)");
    }
    // Switches the object off and on again, as a panel change does.
    void reactivate(std::string_view name) {
        object(name).setActive(false);
        object(name).setActive(true);
    }
};

}  // namespace sb::test
