/*
 * Gives the animation tests a model object whose Animator and message recorder sit side by side,
 * so clip events and state notifications end up in a list the tests can read. The fixture's
 * constructor registers the types before a test loads a controller that names the state behaviour.
 * Messages are stored in order of arrival with the clock's times, which lets tests check order,
 * count and frame.
 */
#include "tests/anim/anim_test_support.hpp"

#include "engine/core/clock.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"

namespace sb::test {

void EventRecorder::describe(TypeBuilder<EventRecorder>& t) {
    t.op("Check4Hit", &EventRecorder::Check4Hit)
        .op("Note", &EventRecorder::Note)
        .op("TakeInt", &EventRecorder::TakeInt)
        .op("Ready", &EventRecorder::Ready)
        .op("FootStep", &EventRecorder::FootStep);
}

size_t EventRecorder::count(std::string_view op) const {
    size_t n = 0;
    for (const auto& r : received) n += r.op == op ? 1 : 0;
    return n;
}

void EventRecorder::note(const char* op, Value v) {
    received.push_back({op, std::move(v), clock().gameTime, clock().frameTime});
}

void NotifyOnExit::describe(TypeBuilder<NotifyOnExit>& t) {
    t.field("NotifyAnimatorOnFinish", &NotifyOnExit::NotifyAnimatorOnFinish);
}

void NotifyOnExit::onStateExit(Animator& animator) const {
    if (NotifyAnimatorOnFinish) send(animator.object(), "Ready", {}, SendMode::NoReceiverRequired);
}

AnimTest::AnimTest() {
    registerAnimTypes();
    StateBehaviours::add<NotifyOnExit>();
    typeOf<EventRecorder>();
}

Animator& AnimTest::makeAnimated(const std::string& controller, SceneObject* parent) {
    SceneObject& o = world().createObject("Model", parent);
    o.addComponent<EventRecorder>();
    auto* a = o.addComponent<Animator>();
    std::vector<LoadError> errors;
    auto def = world().resources().load<AnimController>(controller, errors);
    std::string why;
    for (const auto& e : errors) why += e.text() + "\n";
    // An ASSERT would not compile here, because it returns without a value and this function
    // returns a reference. A failed load is therefore reported and the function carries on.
    EXPECT_TRUE(def) << why;
    a->setController(Asset<AnimController>(controller, def));
    return *a;
}

}  // namespace sb::test
