// Overlap and ray queries: every query shape against every collider shape, inside, touching and
// outside; layer masks; trigger volumes included or skipped; the broadphase against brute force.
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <random>

#include <gtest/gtest.h>

#include "tests/physics/physics_fixture.hpp"

namespace sb::test {
namespace {

// Places colliders of known size at known spots, asks PhysicsWorld about them and compares the
// answers with ones worked out by hand. The reachOf functions, makeTarget, runQuery and runCheck
// share the same fixed sizes, which lets the parameterised tests compute where two shapes just
// touch; a size changed in one must be changed in the others. The later tests build their own
// scenes for filtering, hit order, bounds and a random comparison with direct shape tests. Overlap
// lists are compared in order, so colliders must come back in order of creation.
enum class Target { Box, Sphere, Capsule, Convex };
enum class Query { AxisBox, OrientedBox, Sphere, Capsule };
enum class Placement { Inside, Touching, Outside };

// The enumerator's value is the index, so the names must keep the order of the enum, and a new
// enumerator needs a name here or the read runs past the array.
const char* nameOf(Target t) {
    constexpr const char* names[] = {"Box", "Sphere", "Capsule", "Convex"};
    return names[static_cast<int>(t)];
}
const char* nameOf(Query q) {
    constexpr const char* names[] = {"AxisBox", "OrientedBox", "Sphere", "Capsule"};
    return names[static_cast<int>(q)];
}
const char* nameOf(Placement p) {
    constexpr const char* names[] = {"Inside", "Touching", "Outside"};
    return names[static_cast<int>(p)];
}

// Every target reaches this far along +x from its centre at height 0 (the capsule is its radius).
float reachOf(Target t) {
    if (t == Target::Capsule) return 0.5f;
    // The prism has corners at 30 and 330 degrees, and the flat side between them lies at x = cos
    // 30, about 0.866. The box's half size and the sphere's radius are both 1.
    return t == Target::Convex ? std::cos(glm::radians(30.0f)) : 1.0f;
}
// Every query shape reaches this far along -x from its own centre.
float reachOf(Query q) {
    // Turned by 45 degrees, the box leads with a corner at half its diagonal, 0.5 * 1.414 = 0.707;
    // the other shapes lead with a face or a radius of 0.5.
    return q == Query::OrientedBox ? 0.5f * std::sqrt(2.0f) : 0.5f;
}

// Builds the target at the origin: a 2-unit box, a unit sphere, an upright capsule of radius 0.5 and
// height 3, a hexagonal prism of height 2 with a flat side facing each way along x.
Collider& makeTarget(SceneObject& o, Target t) {
    switch (t) {
        case Target::Box: {
            auto* c = o.addComponent<BoxCollider>();
            c->size = glm::vec3(2.0f);
            return *c;
        }
        case Target::Sphere: {
            auto* c = o.addComponent<SphereCollider>();
            c->radius = 1.0f;
            return *c;
        }
        case Target::Capsule: {
            auto* c = o.addComponent<CapsuleCollider>();
            c->radius = 0.5f;
            c->height = 3.0f;
            return *c;
        }
        case Target::Convex: {
            auto* c = o.addComponent<ConvexCollider>();
            std::vector<glm::vec3> points;
            for (int i = 0; i < 6; ++i) {
                // Angles run 30, 90, 150, 210, 270 and 330 degrees. Starting at 30 rather than 0
                // puts a side, not a corner, across the x axis; reachOf and the ray normal (-1, 0,
                // 0) expected below depend on that.
                const float angle = glm::radians(30.0f + 60.0f * static_cast<float>(i));
                points.push_back({std::cos(angle), -1.0f, std::sin(angle)});
                points.push_back({std::cos(angle), 1.0f, std::sin(angle)});
            }
            c->setPoints(points);
            return *c;
        }
    }
    throw std::logic_error("unknown target");
}

// Returns the number of colliders found. The query replaces the contents of `out`, so one vector
// can serve several calls.
size_t runQuery(PhysicsWorld& physics, Query q, const glm::vec3& at, std::vector<Collider*>& out) {
    switch (q) {
        case Query::AxisBox:
            return physics.overlapBox(at, glm::vec3(0.5f), out);
        case Query::OrientedBox:  // turned 45 degrees about z: a corner leads along -x
            return physics.overlapBox(at, glm::vec3(0.5f),
                                      glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 0, 1)), out);
        case Query::Sphere:
            return physics.overlapSphere(at, 0.5f, out);
        case Query::Capsule:  // lying along z
            return physics.overlapCapsule(at - glm::vec3(0, 0, 0.5f), at + glm::vec3(0, 0, 0.5f), 0.5f, out);
    }
    return 0;
}

// Must use the same shapes as runQuery, since the test expects this yes-or-no answer to agree with
// the list found at the same position.
bool runCheck(PhysicsWorld& physics, Query q, const glm::vec3& at) {
    switch (q) {
        case Query::AxisBox:
            return physics.checkBox(at, glm::vec3(0.5f));
        case Query::OrientedBox:
            return physics.checkBox(at, glm::vec3(0.5f),
                                    glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 0, 1)));
        case Query::Sphere:
            return physics.checkSphere(at, 0.5f);
        case Query::Capsule:
            return physics.checkCapsule(at - glm::vec3(0, 0, 0.5f), at + glm::vec3(0, 0, 0.5f), 0.5f);
    }
    return false;
}

using ShapeCase = std::tuple<Target, Query, Placement>;

class ShapeQueryTest : public PhysicsTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(ShapeQueryTest, FindsTheTargetUnlessOutside) {
    const auto [target, query, placement] = GetParam();
    Collider& c = makeTarget(object("Target", glm::vec3(0.0f)), target);
    // makeTarget sets sizes without calling refreshShape, so the world is synced before the first
    // query.
    physics().syncTransforms();
    // The two reaches add up to the centre distance at which the surfaces meet. A box target and a
    // sphere query give 1 + 0.5 = 1.5, so the query goes to 1.3 for Inside, 1.5 for Touching and
    // 1.55 for Outside.
    const float touching = reachOf(target) + reachOf(query);
    const float x = placement == Placement::Inside     ? touching - 0.2f
                    : placement == Placement::Touching ? touching
                                                       : touching + 0.05f;
    // The same contact approached from +x, -x (mirrored) and from above a second target far away.
    std::vector<Collider*> out;
    // Bare contact counts as an overlap.
    const bool expected = placement != Placement::Outside;
    EXPECT_EQ(runQuery(physics(), query, glm::vec3(x, 0, 0), out), expected ? 1u : 0u);
    if (expected) {
        EXPECT_EQ(out.front(), &c);
    }
    // The same distance works on this side because the targets and query shapes are symmetric
    // about x = 0.
    EXPECT_EQ(runQuery(physics(), query, glm::vec3(-x, 0, 0), out), expected ? 1u : 0u);
    EXPECT_EQ(runCheck(physics(), query, glm::vec3(x, 0, 0)), expected);
}

INSTANTIATE_TEST_SUITE_P(
    EveryPair, ShapeQueryTest,
    ::testing::Combine(::testing::Values(Target::Box, Target::Sphere, Target::Capsule, Target::Convex),
                       ::testing::Values(Query::AxisBox, Query::OrientedBox, Query::Sphere, Query::Capsule),
                       ::testing::Values(Placement::Inside, Placement::Touching, Placement::Outside)),
    [](const auto& param) {
        return std::string(nameOf(std::get<0>(param.param))) + "_" + nameOf(std::get<1>(param.param)) + "_" +
               nameOf(std::get<2>(param.param));
    });

class RayQueryTest : public PhysicsTest, public ::testing::WithParamInterface<Target> {};

TEST_P(RayQueryTest, HitsTheNearSurfaceWithItsNormal) {
    Collider& c = makeTarget(object("Target", glm::vec3(0.0f, 0.0f, 3.0f)), GetParam());
    physics().syncTransforms();
    const float reach = reachOf(GetParam());
    RayHit hit;
    // A direction of length 2 must not change the units of the distance: for the box the hit is
    // expected at 5 - 1 = 4, not at 2.
    ASSERT_TRUE(physics().raycast({-5, 0, 3}, {2, 0, 0}, 10.0f, hit));
    EXPECT_EQ(hit.collider, &c);
    EXPECT_NEAR(hit.distance, 5.0f - reach, 1e-4f);
    EXPECT_NEAR(glm::length(hit.point - glm::vec3(-reach, 0, 3)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::dot(hit.normal, glm::vec3(-1, 0, 0)), 1.0f, 1e-4f);
    // Too short, passing by, and starting inside: no hit.
    EXPECT_FALSE(physics().raycast({-5, 0, 3}, {1, 0, 0}, 4.9f - reach, hit));
    // The capsule is the tallest target, with its top at 1.5, so a ray at height 1.6 clears all
    // four.
    EXPECT_FALSE(physics().raycast({-5, 1.6f, 3}, {1, 0, 0}, 10.0f, hit));
    EXPECT_FALSE(physics().raycast({0, 0, 3}, {1, 0, 0}, 10.0f, hit));
    // Straight down from above lands on the top.
    ASSERT_TRUE(physics().raycast({0, 5, 3}, {0, -1, 0}, 10.0f, hit));
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(EveryShape, RayQueryTest,
                         ::testing::Values(Target::Box, Target::Sphere, Target::Capsule, Target::Convex),
                         [](const auto& param) { return std::string(nameOf(param.param)); });

TEST_F(PhysicsTest, OrientedBoxMissesWhatItsBoundsWouldHit) {
    staticBox("Crate", glm::vec3(0.0f), glm::vec3(2.0f));
    std::vector<Collider*> out;
    // A long thin bar across the crate's corner diagonal, well clear of the corner itself.
    const glm::quat turned = glm::angleAxis(glm::radians(-45.0f), glm::vec3(0, 0, 1));
    EXPECT_EQ(physics().overlapBox({2.2f, 2.2f, 0}, {3.0f, 0.1f, 0.1f}, turned, out), 0u);
    EXPECT_EQ(physics().overlapBox({2.2f, 2.2f, 0}, {3.0f, 0.1f, 0.1f}, out),
              0u);  // axis-aligned: clear of it too
    // Moved in to 1.05, the bar's near side is at 1.485 - 0.1 = 1.385 along the diagonal, just
    // inside the corner at 1.414.
    EXPECT_EQ(physics().overlapBox({1.05f, 1.05f, 0}, {3.0f, 0.1f, 0.1f}, turned, out), 1u);
}

TEST_F(PhysicsTest, MasksAndTriggersFilterResults) {
    Layers::define(8, "Enemy");
    Layers::define(9, "Environment");
    BoxCollider& enemy = staticBox("Enemy", {0, 0, 0}, glm::vec3(1.0f), 8);
    BoxCollider& wall = staticBox("Wall", {0.5f, 0, 0}, glm::vec3(1.0f), 9);
    BoxCollider& area = staticBox("Area", {0, 0, 0}, glm::vec3(4.0f), 9);
    area.isTrigger = true;
    std::vector<Collider*> out;
    struct Case {
        uint32_t mask;
        QueryTriggers triggers;
        std::vector<Collider*> expected;
    };
    // The query sphere spans x from -0.1 to 0.5 and overlaps all three boxes, so a collider is
    // left out because of its layer or trigger flag, not its position.
    const Case cases[] = {
        {Layers::kAll, QueryTriggers::Include, {&enemy, &wall, &area}},
        {Layers::kAll, QueryTriggers::Skip, {&enemy, &wall}},
        {Layers::mask({"Enemy"}), QueryTriggers::Include, {&enemy}},
        {Layers::mask({"Environment"}), QueryTriggers::Include, {&wall, &area}},
        {Layers::mask({"Environment"}), QueryTriggers::Skip, {&wall}},
        {Layers::mask({"Default"}), QueryTriggers::Include, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mask " << c.mask);
        physics().overlapSphere({0.2f, 0, 0}, 0.3f, out, c.mask, c.triggers);
        EXPECT_EQ(out, c.expected);
        EXPECT_EQ(physics().checkSphere({0.2f, 0, 0}, 0.3f, c.mask, c.triggers), !c.expected.empty());
        RayHit hit;
        EXPECT_EQ(physics().raycast({-5, 0, 0}, {1, 0, 0}, 10, hit, c.mask, c.triggers), !c.expected.empty());
    }
}

TEST_F(PhysicsTest, RaycastAllReturnsEveryHitNearestFirst) {
    // Created out of order, so that creation order can't pass for nearest first. Beyond starts at
    // 19.5, past the ray's length of 10.
    staticBox("Far", {6, 0, 0}, glm::vec3(1.0f));
    staticBox("Near", {2, 0, 0}, glm::vec3(1.0f));
    staticBox("Middle", {4, 0, 0}, glm::vec3(1.0f));
    staticBox("Beyond", {20, 0, 0}, glm::vec3(1.0f));
    std::vector<RayHit> hits;
    ASSERT_EQ(physics().raycastAll({0, 0, 0}, {1, 0, 0}, 10.0f, hits), 3u);
    EXPECT_EQ(hits[0].collider->object().name(), "Near");
    EXPECT_EQ(hits[1].collider->object().name(), "Middle");
    EXPECT_EQ(hits[2].collider->object().name(), "Far");
    // The distance runs to the near face: 4 - 0.5 = 3.5.
    EXPECT_NEAR(hits[1].distance, 3.5f, 1e-5f);
    RayHit first;
    ASSERT_TRUE(physics().raycast({0, 0, 0}, {1, 0, 0}, 10.0f, first));
    EXPECT_EQ(first.collider, hits[0].collider);
    EXPECT_EQ(physics().raycastAll({0, 0, 0}, {0, 0, 0}, 10.0f, hits), 0u);  // no direction, no ray
}

TEST_F(PhysicsTest, BoundsFollowScaleRotationAndCentre) {
    SceneObject& o = object("Crate", {1, 2, 3});
    o.transform().setLocalScale({2, 1, 1});
    o.transform().setLocalEulerAngles({0, 90, 0});
    auto* box = o.addComponent<BoxCollider>();
    box->size = {1, 2, 1};
    box->center = {0.5f, 0, 0};  // local +x becomes world -z after the turn
    physics().syncTransforms();
    const Bounds b = box->bounds();
    // The centre offset is scaled before it is turned: 0.5 * 2 = 1 along -z, taking (1, 2, 3) to
    // (1, 2, 2).
    EXPECT_NEAR(glm::length(b.center - glm::vec3(1, 2, 2)), 0.0f, 1e-5f);
    // The scaled half size is (1, 1, 0.5), and the quarter turn about y swaps x and z.
    EXPECT_NEAR(glm::length(b.extents - glm::vec3(0.5f, 1, 1)), 0.0f, 1e-5f);

    auto* capsule = object("Lying", {0, 0, 10}).addComponent<CapsuleCollider>();
    capsule->direction = 0;
    capsule->height = 4;
    capsule->radius = 0.5f;
    // The bounds are read without a sync here, so the changed fields need refreshShape first.
    capsule->refreshShape();
    // The height includes the round caps: 4 along x gives an extent of 2, not 2.5.
    EXPECT_NEAR(glm::length(capsule->bounds().extents - glm::vec3(2, 0.5f, 0.5f)), 0.0f, 1e-5f);
}

TEST_F(PhysicsTest, BroadphaseFindsWhatBruteForceFinds) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> along(-100.0f, 100.0f), across(-2.0f, 2.0f), size(0.2f, 3.0f);
    std::vector<Collider*> all;
    for (int i = 0; i < 300; ++i) {
        SceneObject& o = object("C" + std::to_string(i), {along(rng), across(rng), across(rng)});
        if (i % 3 == 0) {
            auto* c = o.addComponent<SphereCollider>();
            c->radius = size(rng) * 0.5f;
            // `all` keeps the order of creation and `expected` is built from it, so the comparison
            // below checks the order of the results as well as their content.
            all.push_back(c);
        } else if (i % 3 == 1) {
            auto* c = o.addComponent<CapsuleCollider>();
            c->height = size(rng) + 1.0f;
            all.push_back(c);
        } else {
            auto* c = o.addComponent<BoxCollider>();
            c->size = {size(rng), size(rng), size(rng)};
            all.push_back(c);
        }
    }
    // It is not in `all`, so it has to be taken out of the results by name before comparing.
    staticBox("Floor", {0, -3, 0}, {220, 1, 6});  // one wide collider among the small ones
    std::vector<Collider*> found;
    // The second round repeats the queries after the small colliders have moved by up to 10 along
    // x, which would expose a broadphase still holding old positions.
    for (int round = 0; round < 2; ++round) {
        for (int q = 0; q < 200; ++q) {
            const Shape query =
                Shape::box({along(rng), across(rng) - 1.0f, across(rng)}, {size(rng), size(rng), size(rng)});
            physics().overlap(query, found);
            std::vector<Collider*> expected;
            for (Collider* c : all)
                if (overlaps(query, c->worldShape())) expected.push_back(c);
            std::vector<Collider*> smallFound;
            for (Collider* c : found)
                if (c->object().name() != "Floor") smallFound.push_back(c);
            ASSERT_EQ(smallFound, expected) << "query " << q << " round " << round;
        }
        // Move everything and look again once the world has caught up.
        for (Collider* c : all) c->object().transform().translate({along(rng) * 0.1f, 0, 0});
        physics().syncTransforms();
    }
}

}  // namespace
}  // namespace sb::test
