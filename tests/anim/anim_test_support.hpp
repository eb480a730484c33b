// Shared pieces of the animation tests: a World with the animation types, clips and controllers
// served from memory, a component that records the messages it receives, and a state behaviour
// that sends "Ready" when its state is left.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/anim/state_behaviour.hpp"

#include "tests/support/world_fixture.hpp"

namespace sb::test {

struct Received {
    std::string op;
    Value arg;
    double gameTime = 0.0;
    float frameTime = 0.0f;
};

class EventRecorder : public Component {
    REFLECT_TYPE(EventRecorder, Component)

  public:
    static void describe(TypeBuilder<EventRecorder>& t);
    std::vector<Received> received;
    size_t count(std::string_view op) const;

    void Check4Hit() { note("Check4Hit", {}); }
    void Note(Value v) { note("Note", v); }
    void TakeInt(int v) { note("TakeInt", v); }
    void Ready() { note("Ready", {}); }
    void FootStep() { note("FootStep", {}); }

  private:
    void note(const char* op, Value v);
};

// Sends "Ready" to the animator's object on leaving the state, when the flag is set.
class NotifyOnExit : public StateBehaviour {
    REFLECT_RECORD(NotifyOnExit)

  public:
    static void describe(TypeBuilder<NotifyOnExit>& t);
    bool NotifyAnimatorOnFinish = false;
    void onStateExit(Animator& animator) const override;
};

class AnimTest : public WorldTest {
  protected:
    AnimTest();
    void addFile(const std::string& file, const std::string& text) {
        world().resources().addSource(file, text);
    }
    // An object with an EventRecorder and an Animator running the named controller.
    Animator& makeAnimated(const std::string& controller, SceneObject* parent = nullptr);
    EventRecorder& recorderOf(Animator& a) { return *a.object().getComponent<EventRecorder>(); }
};

}  // namespace sb::test
