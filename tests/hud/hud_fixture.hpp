// Fixture for the level's interface: a World with the interface types, a preference store in a fresh
// temporary folder, canvases from inline JSON, and a listener that records the named messages the
// interface sends ("StartCurrent", "Start_Work", "start_loading", "Click", ...).
#pragma once

#include <string>
#include <vector>

#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/ad_service.hpp"
#include "engine/prefs/pref_store.hpp"

#include "game/hud/ingame_gui.hpp"
#include "game/hud/register_hud_types.hpp"

#include "tests/support/run_program.hpp"
#include "tests/support/world_fixture.hpp"

namespace sb::test {

class HudListener : public Component {
    REFLECT_TYPE(HudListener, Component)
  public:
    static inline std::vector<std::string> heard;

    static void describe(TypeBuilder<HudListener>& t) {
        t.op("StartCurrent", &HudListener::StartCurrent)
            .op("Start_Work", &HudListener::Start_Work)
            .op("start_loading", &HudListener::start_loading)
            .op("start_loading_loaded", &HudListener::start_loading_loaded)
            .op("Click", &HudListener::Click)
            .op("sprite_swap", &HudListener::sprite_swap)
            .op("push_level_complete_data", &HudListener::push_level_complete_data);
    }
    void StartCurrent() { note("StartCurrent"); }
    void Start_Work() { note("Start_Work"); }
    void start_loading(std::string scene) { note("start_loading " + scene); }
    void start_loading_loaded() { note("start_loading_loaded"); }
    void Click() { note("Click"); }
    void sprite_swap() { note("sprite_swap"); }
    void push_level_complete_data(int level) { note("push_level_complete_data " + std::to_string(level)); }

  private:
    void note(const std::string& what) { heard.push_back(object().name() + " " + what); }
};

struct HudPrefsFolder {
    HudPrefsFolder() { PrefStore::useFile(dir.file("prefs.json")); }
    ~HudPrefsFolder() { PrefStore::useFile({}); }
    TempDir dir;
};

// The folder comes first, so it is in place before the World starts.
class HudTest : private HudPrefsFolder, public WorldTest {
  protected:
    HudTest() {
        hud::registerHudTypes();
        typeOf<HudListener>();
        HudListener::heard.clear();
    }

    // Loads a scene of the given objects and runs its first frame.
    void load(const std::string& objects) {
        world().resources().addSource("scenes/hud_test.json", R"({"objects": [)" + objects + "]}");
        ASSERT_TRUE(world().scenes().loadSceneNow("hud_test"));
        frames(1);
    }

    SceneObject& object(const char* path) {
        SceneObject* o = world().find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    // Inactive objects are not found by path, so panels are checked through the canvas's fields.
    static bool isOn(const Ref<SceneObject>& panel) { return panel && panel->activeSelf(); }
    template <class T>
    T& component(const char* path) {
        T* c = object(path).getComponent<T>();
        EXPECT_NE(c, nullptr) << path;
        return *c;
    }
    hud::IngameGui& gui() { return component<hud::IngameGui>("Canvas"); }
    PrefStore& prefs() { return world().system<PrefStore>(); }
    // The requests made of the advertising service, without the hand-over events it raised.
    std::vector<AdCall> adCalls() {
        std::vector<AdCall> requests;
        for (const AdCall& call : world().system<Advertising>().service().calls())
            if (call.name != "event") requests.push_back(call);
        return requests;
    }
    std::vector<std::string>& heard() { return HudListener::heard; }
};

}  // namespace sb::test
