/*
 * Checks one component through a running World: frame callbacks, a message sent by name, a timed
 * routine, and a handle that notices when its component is gone.
 */
#include "engine/core/scene_object.hpp"
#include "tests/support/world_fixture.hpp"

namespace sb {
namespace {

class Counter : public Component {
    REFLECT_TYPE(Counter, Component)
public:
    int frames = 0;
    int pings = 0;
    int routineSteps = 0;
    static void describe(TypeBuilder<Counter>& t) { t.field("frames", &Counter::frames).op("Ping", &Counter::ping); }
    void ping(int n) { pings += n; }
    void onFrame() override { ++frames; }
    Routine steps() {
        for (;;) {
            ++routineSteps;
            co_await seconds(0.5);
        }
    }
};

using Smoke = test::WorldTest;

TEST_F(Smoke, ComponentsRunFramesMessagesAndRoutines) {
    SceneObject& o = world().createObject("thing");
    auto* c = o.addComponent<Counter>();
    c->startRoutine("steps", c->steps());
    frames(60);
    EXPECT_EQ(c->frames, 60);
    EXPECT_EQ(c->routineSteps, 3);  // at 0, 0.5 and 1.0 s
    send(o, "Ping", 2);
    EXPECT_EQ(c->pings, 2);
    Ref<Counter> ref = c;
    world().destroy(o);
    // Destruction waits for the next frame, so the handle still holds right after destroy() and is
    // empty one frame later.
    EXPECT_TRUE(ref);
    frames(1);
    EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace sb
