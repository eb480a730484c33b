// Fixture for the level's outcome and scene components: a World with the level types registered,
// scenes from inline JSON, and a listener component that records the named messages the level sends
// ("game_ended", "make_controls_false", "g_w_c", "playMusic").
#pragma once

#include <string>
#include <vector>

#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"

#include "game/level/register_level_types.hpp"

#include "tests/support/world_fixture.hpp"

namespace sb::test {

// All instances write to one static list, so messages to different objects stay in the order they
// were sent. Entries begin with the receiver's name, which lets a test check who was told as well
// as what.
class MessageListener : public Component {
    REFLECT_TYPE(MessageListener, Component)
  public:
    static inline std::vector<std::string> heard;

    static void describe(TypeBuilder<MessageListener>& t) {
        // These strings are the names that senders use. A message under a name not listed here
        // leaves nothing in heard, so add new ones in this place.
        t.op("game_ended", &MessageListener::game_ended)
            .op("make_controls_false", &MessageListener::make_controls_false)
            .op("g_w_c", &MessageListener::g_w_c)
            .op("playMusic", &MessageListener::playMusic);
    }
    void game_ended(bool won) {
        heard.push_back(object().name() + std::string(won ? " game_ended true" : " game_ended false"));
    }
    void make_controls_false() { heard.push_back(object().name() + " make_controls_false"); }
    void g_w_c() { heard.push_back(object().name() + " g_w_c"); }
    void playMusic(std::string music) { heard.push_back(object().name() + " playMusic " + music); }
};

class LevelSceneTest : public WorldTest {
  protected:
    // The types have to be known before a scene names them in JSON, hence the constructor and not
    // the test body. The list is static and outlives a test, so it is emptied here.
    LevelSceneTest() {
        level::registerLevelTypes();
        typeOf<MessageListener>();
        MessageListener::heard.clear();
    }

    // Takes root objects separated by commas, without the array's brackets. A second scene in the
    // same test needs its own name, as that names the resource too.
    bool load(const std::string& objects, const char* name = "level_test") {
        world().resources().addSource(std::string("scenes/") + name + ".json",
                                      R"({"objects": [)" + objects + "]}");
        return world().scenes().loadSceneNow(name);
    }

    SceneObject& object(const char* path) {
        // EXPECT_NE records a failure but does not stop the test, and the dereference follows, so
        // pass a path that is there. Use world().find where a missing object is a valid answer.
        SceneObject* o = world().find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    template <class T>
    T& component(const char* path) {
        T* c = object(path).getComponent<T>();
        EXPECT_NE(c, nullptr) << path;
        return *c;
    }
    std::vector<std::string>& heard() { return MessageListener::heard; }
};

}  // namespace sb::test
