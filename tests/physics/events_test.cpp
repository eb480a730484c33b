// Trigger enter and exit, and contact enter: once per pair, to both objects, also when one side is
// destroyed, deactivated or switched off; nothing between two static colliders or ignored layers.
#include <gtest/gtest.h>

#include "tests/physics/physics_fixture.hpp"

namespace sb::test {
namespace {

using Log = std::vector<std::string>;

class EventsTest : public PhysicsTest {
  protected:
    // A trigger volume spanning x 4..6 and a floating capsule body that records what it hears.
    void SetUp() override {
        BoxCollider& box = staticBox("Area", {5, 0, 0}, {2, 2, 2});
        box.isTrigger = true;
        area = &box.object();
        recorder(*area, log);
        runner = &capsuleBody("Runner", {0, 0, 0});
        runner->useGravity = false;
        recorder(runner->object(), log);
    }
    void placeRunnerInside() {
        runner->movePosition({5, 0, 0});
        steps(2);
        ASSERT_EQ(log, (Log{"Area enter Runner", "Runner enter Area"}));
        log.clear();
    }

    Log log;
    SceneObject* area = nullptr;
    PhysicsBody* runner = nullptr;
};

TEST_F(EventsTest, PassingThroughEntersAndExitsOnce) {
    runner->object().addComponent<Walker>()->walk = {5, 0, 0};
    steps(150);  // three seconds: from x 0 to 15, through the volume
    EXPECT_EQ(log, (Log{"Area enter Runner", "Runner enter Area", "Area exit Runner", "Runner exit Area"}));
}

TEST_F(EventsTest, DestroyedVisitorLeavesAtTheEndOfTheFrame) {
    placeRunnerInside();
    steps(20);
    EXPECT_TRUE(log.empty());  // staying inside is not entering again
    world().destroy(runner->object());
    steps(1);
    EXPECT_EQ(log, Log{"Area exit Runner"});
    steps(5);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(EventsTest, DeactivatedVolumeIsLeftAtOnceAndEnteredAgainWhenBack) {
    placeRunnerInside();
    area->setActive(false);
    EXPECT_EQ(log, Log{"Runner exit Area"});
    steps(3);
    EXPECT_EQ(log.size(), 1u);
    area->setActive(true);
    steps(1);
    EXPECT_EQ(log, (Log{"Runner exit Area", "Area enter Runner", "Runner enter Area"}));
}

TEST_F(EventsTest, SwitchedOffColliderTellsBothSides) {
    placeRunnerInside();
    runner->object().getComponent<CapsuleCollider>()->setEnabled(false);
    EXPECT_EQ(log, (Log{"Area exit Runner", "Runner exit Area"}));
}

TEST_F(EventsTest, BodyWithoutCollisionDetectionOrOnAnIgnoredLayerIsNotNoticed) {
    Layers::define(12, "Outsider");
    physics().ignoreLayerCollision(12, 0);
    SceneObject& outsider = object("Outsider", {5, 0, 1}, 12);
    outsider.addComponent<SphereCollider>();
    outsider.addComponent<PhysicsBody>()->useGravity = false;
    runner->detectCollisions = false;
    runner->movePosition({5, 0, 0});
    steps(3);
    EXPECT_TRUE(log.empty());
}

TEST_F(EventsTest, StaticCollidersNeverTriggerEachOther) {
    staticBox("Crate", {5, 0, 0}, {1, 1, 1});
    steps(3);
    EXPECT_TRUE(log.empty());
}

TEST_F(EventsTest, LandingIsOneContactSeenFromBothSides) {
    BoxCollider& floor = staticBox("Floor", {0, -10.5f, 0}, {40, 1, 10});
    auto& floorRecorder = recorder(floor.object(), log);
    runner->movePosition({-5, -7, 0});
    runner->useGravity = true;
    auto* runnerRecorder = runner->object().getComponent<PhysicsRecorder>();
    steps(100);
    EXPECT_EQ(log, (Log{"Runner contact Floor", "Floor contact Runner"}));
    ASSERT_EQ(runnerRecorder->contacts.size(), 1u);
    const Contact& c = runnerRecorder->contacts[0];
    EXPECT_EQ(c.collider, &floor);
    EXPECT_EQ(&c.object(), &floor.object());
    EXPECT_EQ(c.body(), nullptr);
    EXPECT_NEAR(c.normal.y, 1.0f, 1e-4f);
    EXPECT_NEAR(c.point.y, -10.0f, 0.02f);
    EXPECT_GT(c.relativeVelocity.y, 1.0f);  // the floor rushes up at the falling body
    ASSERT_EQ(floorRecorder.contacts.size(), 1u);
    EXPECT_NEAR(floorRecorder.contacts[0].normal.y, -1.0f, 1e-4f);
    EXPECT_EQ(floorRecorder.contacts[0].collider->attachedBody(), runner);
}

}  // namespace
}  // namespace sb::test
