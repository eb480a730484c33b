// Bodies in motion: falling and resting, walls, pushing, speed without tunnelling, layers that ignore
// each other, explosion force, rotation locks, and the same run twice.
#include <gtest/gtest.h>

#include "tests/physics/physics_fixture.hpp"

namespace sb::test {
namespace {

constexpr float kFloorTop = 0.0f;

class BodyTest : public PhysicsTest {
  protected:
    // A 40-unit floor whose top is at y = 0.
    void floor(float thickness = 1.0f) {
        // The box is placed by its centre, so it is lowered by half its thickness: 1 unit thick
        // means a centre at -0.5 and a span from -1 to 0.
        staticBox("Floor", {0, kFloorTop - thickness / 2, 0}, {40, thickness, 10});
    }
};

TEST_F(BodyTest, CapsuleFallsLandsAndRests) {
    floor();
    PhysicsBody& body = capsuleBody("Fighter", {0, 3, 0});
    steps(100);  // two seconds: long enough to land and settle
    // The capsule's centre rests one unit above whatever it stands on; the other tests rely on the
    // same height.
    EXPECT_NEAR(body.position().y, kFloorTop + 1.0f, 0.01f);
    EXPECT_NEAR(body.velocity.y, 0.0f, 1e-3f);
    // Each later step is compared with this one position, not with the step before, so a slow
    // creep adds up and is caught.
    const glm::vec3 settled = body.position();
    for (int i = 0; i < 50; ++i) {
        steps(1);
        ASSERT_LT(glm::length(body.position() - settled), 1e-4f) << "moved at rest, step " << i;
    }
    EXPECT_TRUE(physics().checkCapsule(body.position() - glm::vec3(0, 0.5f, 0),
                                       body.position() - glm::vec3(0, 0.6f, 0), 0.5f, Layers::kAll,
                                       QueryTriggers::Skip));
}

TEST_F(BodyTest, CapsulePushedIntoAWallStopsAndSlides) {
    floor();
    staticBox("Wall", {3, 1, 0}, {1, 2, 10});  // its face at x = 2.5
    PhysicsBody& body = capsuleBody("Fighter", {0, 1, 0});
    auto* walker = body.object().addComponent<Walker>();
    walker->walk = {5, 0, 2};
    // Fifty steps of 0.02 s make one second. Unhindered, the walker would reach x = 5; the
    // capsule's radius of 0.5 stops its centre at 2.5 - 0.5 = 2.0, while the movement along z must
    // go on at full speed.
    steps(50);
    EXPECT_NEAR(body.position().x, 2.0f, 0.01f);  // against the face, not in it
    EXPECT_NEAR(body.position().z, 2.0f, 0.05f);  // one second along the wall at 2 units/s
    EXPECT_NEAR(body.position().y, 1.0f, 0.01f);
}

TEST_F(BodyTest, FastBodiesDoNotPassThinWalls) {
    staticBox("ThinFloor", {0, -0.05f, 0}, {40, 0.1f, 10});
    staticBox("ThinWall", {5, 3, 0}, {0.1f, 6, 10});
    PhysicsBody& faller = capsuleBody("Faller", {-5, 8, 0});
    // At 20 units/s a body moves 0.4 units per step, four times the thickness of the floor or the
    // wall, so testing only the end position of each step could miss both.
    faller.velocity = {0, -20, 0};
    PhysicsBody& runner = capsuleBody("Runner", {0, 1, 0});
    runner.object().addComponent<Walker>()->walk = {20, 0, 0};
    steps(60);
    EXPECT_NEAR(faller.position().y, 1.0f, 0.01f);
    // The wall's centre, less half its thickness and the capsule's radius: 4.45.
    EXPECT_NEAR(runner.position().x, 5.0f - 0.05f - 0.5f, 0.01f);
}

TEST_F(BodyTest, TwoCapsulesPushedTogetherSeparateWithoutDrift) {
    floor();
    PhysicsBody& a = capsuleBody("A", {-2, 1, 0});
    PhysicsBody& b = capsuleBody("B", {2, 1, 0});
    a.object().addComponent<Walker>()->walk = {3, 0, 0};
    b.object().addComponent<Walker>()->walk = {-3, 0, 0};
    // The capsules start 4 apart and touch at 1, so they close 3 units at a joint 6 units/s in
    // about 25 steps. The other 50 steps leave them pressing against each other.
    steps(75);
    const float gap = b.position().x - a.position().x;
    EXPECT_GE(gap, 1.0f - 0.01f);                                     // never inside each other
    EXPECT_LE(gap, 1.0f + 0.02f);                                     // and pressed together
    EXPECT_NEAR((a.position().x + b.position().x) / 2, 0.0f, 0.02f);  // equal pushes cancel
    const glm::vec3 pa = a.position(), pb = b.position();
    steps(25);
    EXPECT_LT(glm::length(a.position() - pa), 1e-3f);
    EXPECT_LT(glm::length(b.position() - pb), 1e-3f);
}

TEST_F(BodyTest, ABodyFrozenInDepthIsPushedOnlyAlongTheStreet) {
    floor();
    // A crowd member walks into the fighter on a slant; the fighter gives way along x only, and its
    // own depth velocity does nothing.
    PhysicsBody& fighter = capsuleBody("Fighter", {0, 1, 0});
    fighter.freezePositionZ = true;
    PhysicsBody& pusher = capsuleBody("Pusher", {-2, 1, -0.6f});
    pusher.object().addComponent<Walker>()->walk = {3, 0, 1.2f};
    // Without the frozen axis this walk alone would carry the fighter 2 * 1.2 = 2.4 units in depth
    // during the 60 steps.
    fighter.object().addComponent<Walker>()->walk = {0, 0, 2};
    steps(60);
    EXPECT_NEAR(fighter.position().z, 0.0f, 1e-5f);
    EXPECT_GT(fighter.position().x, 0.3f);                                          // pushed along the street
    EXPECT_GE(glm::distance(fighter.position(), pusher.position()), 1.0f - 0.02f);  // never inside each other
    EXPECT_NEAR(fighter.position().y, pusher.position().y, 0.02f);  // both still stand on the floor
}

TEST_F(BodyTest, OverlappingCapsulesMoveApartAndStayStill) {
    floor();
    PhysicsBody& a = capsuleBody("A", {0, 1, 0});
    // Two radii of 0.5 need 1 unit between the centres, so these start 0.6 deep in each other. The
    // check below measures full 3D distance and leaves open in which direction they part.
    PhysicsBody& b = capsuleBody("B", {0.4f, 1, 0});
    steps(10);
    EXPECT_GE(glm::distance(a.position(), b.position()), 1.0f - 0.01f);
    const glm::vec3 pa = a.position(), pb = b.position();
    steps(50);
    EXPECT_LT(glm::length(a.position() - pa), 1e-3f);
    EXPECT_LT(glm::length(b.position() - pb), 1e-3f);
}

TEST_F(BodyTest, IgnoredLayerPairPassesThrough) {
    Layers::define(10, "Ghost");
    Layers::define(11, "GhostFloor");
    // The pair is set as (10, 11) and queried below as (11, 10), so the rule has to hold in both
    // orders. It concerns the pair only: layer 10 still collides with itself.
    physics().ignoreLayerCollision(10, 11);
    staticBox("GhostFloor", {0, -0.5f, 0}, {40, 1, 10}, 11);
    // Its top is at -5, so the ghost comes to rest with its centre at -4. The log must name this
    // floor alone, which shows that passing through the ignored one raised no contact event.
    staticBox("Floor", {0, -5.5f, 0}, {40, 1, 10});
    PhysicsBody& ghost = capsuleBody("Ghost", {0, 2, 0}, 10);
    PhysicsBody& solid = capsuleBody("Solid", {5, 2, 0});
    std::vector<std::string> log;
    recorder(ghost.object(), log);
    steps(100);
    EXPECT_NEAR(ghost.position().y, -4.0f, 0.01f);  // fell to the floor below
    EXPECT_NEAR(solid.position().y, 1.0f, 0.01f);
    EXPECT_EQ(log, std::vector<std::string>{"Ghost contact Floor"});
    EXPECT_FALSE(physics().layersCollide(11, 10));
    EXPECT_TRUE(physics().layersCollide(10, 10));
}

TEST_F(BodyTest, DetectCollisionsOffFallsThroughEverything) {
    floor();
    PhysicsBody& body = capsuleBody("Fire", {0, 2, 0});
    body.detectCollisions = false;
    steps(100);
    // The floor's underside is at -1, so a body below -5 has gone right through it and is not
    // merely sunk into it.
    EXPECT_LT(body.position().y, -5.0f);
}

TEST_F(BodyTest, KinematicBodyHoldsStillAndBlocks) {
    SceneObject& platform = object("Platform", {0, -0.5f, 0});
    platform.addComponent<BoxCollider>()->size = {4, 1, 4};
    auto* kinematic = platform.addComponent<PhysicsBody>();
    kinematic->isKinematic = true;
    PhysicsBody& body = capsuleBody("Fighter", {0, 2, 0});
    steps(60);
    // The tight tolerance shows that neither gravity nor the fighter landing on top moves the
    // platform.
    EXPECT_NEAR(platform.transform().position().y, -0.5f, 1e-6f);
    EXPECT_NEAR(body.position().y, 1.0f, 0.01f);
}

TEST_F(BodyTest, ExplosionPushesAwayAndFallsOffWithDistance) {
    // The first crate has its centre at 2 and its nearest surface at 1, so its falloff is 1 - 1/4
    // = 0.75 and its speed 0.075. The last has its surface at 5, outside the radius of 4, and must
    // stay still.
    struct Case {
        glm::vec3 at;
        float expectedSpeed;  // force 10, radius 4, mass 2, over one step: (10 / 2) × 0.02 × falloff
    };
    // Unit spheres: their nearest surface is one unit closer than their centre.
    const Case cases[] = {
        {{2, 0, 0}, 0.1f * (1 - 1.0f / 4)},
        {{0, 0, -3}, 0.1f * (1 - 2.0f / 4)},
        {{0, 4, 0}, 0.1f * (1 - 3.0f / 4)},
        {{6, 0, 0}, 0.0f},  // beyond the radius
    };
    std::vector<PhysicsBody*> bodies;
    for (const Case& c : cases) {
        SceneObject& o = object("Crate", c.at);
        o.addComponent<SphereCollider>()->radius = 1.0f;
        auto* body = o.addComponent<PhysicsBody>();
        // Gravity would add its own speed during the step and hide the small values expected here.
        body->useGravity = false;
        body->mass = 2.0f;
        bodies.push_back(body);
    }
    // The query below comes before the first step, so the new crates' positions are passed on to
    // the physics explicitly.
    physics().syncTransforms();
    std::vector<Collider*> hit;
    physics().overlapSphere({0, 0, 0}, 4.0f, hit);
    EXPECT_EQ(hit.size(), 3u);
    for (PhysicsBody* b : bodies) b->addExplosionForce(10.0f, {0, 0, 0}, 4.0f);
    steps(1);
    for (size_t i = 0; i < bodies.size(); ++i) {
        SCOPED_TRACE(i);
        const glm::vec3 v = bodies[i]->velocity;
        EXPECT_NEAR(glm::length(v), cases[i].expectedSpeed, 1e-5f);
        // A body that was not pushed has zero velocity, and normalizing a zero vector gives NaN,
        // so direction is compared only where a push is expected.
        if (cases[i].expectedSpeed > 0) {
            EXPECT_NEAR(glm::dot(glm::normalize(v), glm::normalize(cases[i].at)), 1.0f, 1e-5f);
        }
    }
}

TEST_F(BodyTest, RotationLocksStopTurning) {
    struct Case {
        bool all, x, y, z;
        glm::vec3 expectedDegrees;
    };
    // Unlocked, 90 degrees per second over 50 steps of 0.02 s makes 90 degrees. Locking x and z
    // together must leave this turn about y untouched, while locking y alone stops it.
    const Case cases[] = {
        {false, false, false, false, {0, 90, 0}},
        {true, false, false, false, {0, 0, 0}},
        {false, false, true, false, {0, 0, 0}},
        {false, true, false, true, {0, 90, 0}},
    };
    for (const Case& c : cases) {
        SceneObject& o = object("Spinner", {0, 0, 0});
        auto* body = o.addComponent<PhysicsBody>();
        body->useGravity = false;
        body->angularVelocity = {0, glm::radians(90.0f), 0};  // a quarter turn per second about y
        body->freezeRotation = c.all;
        body->freezeRotationX = c.x;
        body->freezeRotationY = c.y;
        body->freezeRotationZ = c.z;
        steps(50);
        const glm::quat expected(glm::radians(c.expectedDegrees));
        // A quaternion and its negative describe the same rotation, so the sign of the dot product
        // is dropped; 1 means the rotations match.
        EXPECT_NEAR(std::abs(glm::dot(o.transform().rotation(), expected)), 1.0f, 1e-4f);
        world().destroy(o);
        steps(1);
    }
}

// A small brawl: capsules walking both ways on a floor between walls, a crate dropped on them.
std::vector<glm::vec3> runBrawl() {
    // Each run builds its own world, so the second cannot inherit bodies or contacts from the
    // first.
    World world(WorldOptions{STREETBRAWL_CONTENT_DIR, 1});
    auto box = [&](const char* name, glm::vec3 p, glm::vec3 size) {
        SceneObject& o = world.createObject(name);
        o.transform().setPosition(p);
        o.addComponent<BoxCollider>()->size = size;
    };
    box("Floor", {0, -0.5f, 0}, {40, 1, 6});
    box("Left", {-10, 1, 0}, {1, 4, 6});
    box("Right", {10, 1, 0}, {1, 4, 6});
    std::vector<PhysicsBody*> bodies;
    // Neighbours start 1.3 apart in x, more than the capsule diameter of 1, so none overlap at
    // first. The remainders vary height and depth, which keeps the contacts from all being alike.
    for (int i = 0; i < 12; ++i) {
        SceneObject& o = world.createObject("Fighter");
        o.transform().setPosition({-8.0f + 1.3f * static_cast<float>(i),
                                   1.0f + 0.1f * static_cast<float>(i % 3),
                                   0.3f * static_cast<float>(i % 4)});
        o.addComponent<CapsuleCollider>();
        auto* body = o.addComponent<PhysicsBody>();
        // Odd fighters walk right at 3 and even ones left at 2, so fighter 1 and fighter 2 close
        // on each other at 5 units/s.
        o.addComponent<Walker>()->walk = {i % 2 ? 3.0f : -2.0f, 0, i % 3 ? 0.5f : -0.5f};
        bodies.push_back(body);
    }
    SceneObject& crate = world.createObject("Crate");
    crate.transform().setPosition({0, 5, 0});
    crate.addComponent<ConvexCollider>();
    crate.getComponent<ConvexCollider>()->friction = 0.5f;
    crate.addComponent<PhysicsBody>();
    bodies.push_back(crate.getComponent<PhysicsBody>());
    // Each frame adds a position and a velocity for 13 bodies, 26 values, so 200 frames give 5200.
    // The last frame starts at size - 26 with the first fighter's position, which the test
    // compares with the very first entry.
    std::vector<glm::vec3> trace;
    for (int frame = 0; frame < 200; ++frame) {
        // A frame of 1/60 s is shorter than the 0.02 s physics step, so frames and steps do not
        // line up, and the way the world spreads steps over frames has to repeat as well.
        world.frame(1.0 / 60.0);
        for (PhysicsBody* b : bodies) {
            trace.push_back(b->position());
            trace.push_back(b->velocity);
        }
    }
    return trace;
}

TEST(PhysicsDeterminism, SameInputsGiveTheSameRun) {
    const auto first = runBrawl();
    const auto second = runBrawl();
    ASSERT_EQ(first.size(), second.size());
    // Values must match exactly, with no tolerance. A reported index leads back to its source: 57
    // is 2 * 26 + 5, so frame 2, body 2, and the odd remainder means velocity.
    for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "value " << i;
    // The bodies moved at all, so the comparison means something.
    EXPECT_NE(first[0], first[first.size() - 26]);
}

}  // namespace
}  // namespace sb::test

namespace sb::test {
namespace {

TEST_F(BodyTest, ChildCollidersMoveWithTheBodyAboveThemAndStayWhenItGoes) {
    floor();
    SceneObject& root = object("Enemy", {0, 3, 0});
    SceneObject& model = world().createObject("Model", &root);
    // When the capsule's centre rests at y = 1, the root below it is at 0, which is the height
    // checked after the fall.
    model.transform().setLocalPosition({0, 1, 0});  // the collider sits one unit above the root
    auto* capsule = model.addComponent<CapsuleCollider>();
    auto* body = root.addComponent<PhysicsBody>();
    // The collider existed before the body was added to its parent, so adding a body must also
    // claim colliders already below it, without waiting for a step.
    EXPECT_EQ(capsule->attachedBody(), body);
    std::vector<std::string> log;
    recorder(root, log);
    recorder(model, log);
    steps(100);
    EXPECT_NEAR(root.transform().position().y, 0.0f, 0.01f);  // the child's capsule stands on the floor
    // One landing is reported to the collider's own object first and then to the object with the
    // body. The floor has no recorder, so its side does not show up.
    EXPECT_EQ(log, (std::vector<std::string>{"Model contact Floor", "Enemy contact Floor"}));
    // No step runs between these calls and their checks: switching the body off or on has to
    // detach or reattach the collider at once.
    body->setEnabled(false);
    EXPECT_EQ(capsule->attachedBody(), nullptr);  // now a static collider
    EXPECT_EQ(physics().bodyCount(), 0u);
    body->setEnabled(true);
    EXPECT_EQ(capsule->attachedBody(), body);
}

TEST_F(BodyTest, AHullLandingFaceDownOnALongStreetFarFromTheOriginRestsOnIt) {
    // The street is one long box: far along it, a face landing flat on its top once gave the
    // contact no direction to push along, and the bodies around went to NaN.
    struct Case {
        const char* what;
        std::vector<glm::vec3> points;  // empty: the default unit cube
        float halfHeight;
        float startY;
        float startVy;
    };
    // The points reach 0.03 above and below the centre, which is the half height the knife must
    // come to rest at.
    const std::vector<glm::vec3> knife{{-0.225f, -0.03f, -0.05f}, {0.225f, -0.03f, -0.05f},
                                       {-0.225f, 0.03f, -0.05f},  {0.225f, 0.03f, -0.05f},
                                       {-0.225f, -0.03f, 0.05f},  {0.225f, -0.03f, 0.05f},
                                       {-0.225f, 0.03f, 0.05f},   {0.225f, 0.03f, 0.05f}};
    for (const Case& c :
         {Case{"cube touching as it falls", {}, 0.5f, 0.5f, -2.1458f},
          Case{"cube dropped", {}, 0.5f, 0.9f, 0.0f}, Case{"knife dropped", knife, 0.03f, 0.9f, 0.0f}}) {
        SCOPED_TRACE(c.what);
        // The street runs from x = -850 to 40 with its top at y = 0. The hull comes down at about
        // -130, some 275 units from the box's centre and 130 from the origin.
        staticBox("Street", {-405.0f, -0.5f, 0.0f}, {890.0f, 1.0f, 8.0f});
        // In the first case the start height equals the half height, so the cube's lower face
        // already lies on the street while it moves down; the other two fall onto it from 0.9.
        SceneObject& hull = object("Dropped", {-130.074997f, c.startY, -1.79158521f});
        auto* shape = hull.addComponent<ConvexCollider>();
        if (!c.points.empty()) shape->setPoints(c.points);
        auto* body = hull.addComponent<PhysicsBody>();
        body->velocity = {0.0f, c.startVy, 0.0f};
        // Checking after every single step makes a failure name the first step that went wrong,
        // before NaN can spread further.
        for (int i = 0; i < 60; ++i) {
            steps(1);
            const glm::vec3 p = body->position();
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << "step " << i;
        }
        EXPECT_NEAR(body->position().y, c.halfHeight, 0.02f) << "resting on the street";
        EXPECT_NEAR(body->position().x, -130.074997f, 0.01f);
        // Every case builds another street and hull in the same places. Both are destroyed and a
        // frame is run so that the next case does not meet the old ones.
        world().destroy(*world().find("Street"));
        world().destroy(hull);
        frames(1);
    }
}

}  // namespace
}  // namespace sb::test
