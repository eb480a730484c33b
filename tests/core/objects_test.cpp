/*
 * Checks how long objects and components live, how they are found, and how parents affect their
 * placement and activity. Destruction has two stages: lookups miss the object at once, while Ref
 * handles stay valid until the frame ends, so tests run a frame before expecting empty handles.
 * Probe reports its lifecycle hooks to the shared journal, which SetUp clears, and Crate supplies
 * an interface to look up.
 */
#include <glm/gtc/epsilon.hpp>

#include <gtest/gtest.h>

#include "engine/core/log.hpp"

#include "tests/core/probe.hpp"
#include "tests/support/world_fixture.hpp"

namespace sb::test {
namespace {

// A plain interface outside the Component hierarchy, so it can only be reached through
// getInterface or a known implementer.
class Damageable {
  public:
    virtual ~Damageable() = default;
    virtual void Hit(int damage) = 0;
};

class Crate : public Component, public Damageable {
    REFLECT_TYPE(Crate, Component)
  public:
    int hp = 10;
    // Besides its field, Crate declares the interface that getInterface is asked for below.
    static void describe(TypeBuilder<Crate>& t) { t.field("hp", &Crate::hp).implements<Damageable>(); }
    void Hit(int damage) override { hp -= damage; }
};

// Compares each axis separately with a tolerance of 0.0001, because rotated and scaled positions
// carry rounding errors.
bool near(const glm::vec3& a, const glm::vec3& b) {
    return glm::all(glm::epsilonEqual(a, b, 1e-4f));
}

const Tag kEnemy = Tag::declare("Enemy");
const Tag kDead = Tag::declare("dead");

class Objects : public WorldTest {
  protected:
    void SetUp() override {
        registerProbeTypes();
        typeOf<Crate>();
        journal().clear();
    }
};

TEST_F(Objects, DestroyedObjectsLeaveLookupsAtOnceAndHandlesAtTheEndOfTheFrame) {
    SceneObject& o = world().createObject("enemy");
    o.setTag(kEnemy);
    auto* p = o.addComponent<Probe>();
    SceneObject& child = world().createObject("weapon", &o);
    Ref<SceneObject> objectRef = &o;
    Ref<SceneObject> childRef = &child;
    Ref<Probe> probeRef = p;
    journal().clear();

    world().destroy(o);
    // Tag, name and type lookups each have to miss the object before any frame has run.
    EXPECT_EQ(world().findWithTag(kEnemy), nullptr);
    EXPECT_EQ(world().find("enemy"), nullptr);
    EXPECT_EQ(world().findObjectOfType<Probe>(), nullptr);
    EXPECT_TRUE(objectRef && childRef && probeRef);  // still there until the frame ends

    frames(1);
    EXPECT_FALSE(objectRef);
    // The child was never destroyed itself; it goes together with its parent.
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(probeRef);
    EXPECT_EQ(probeRef.get(), nullptr);
    // It ran its frame, then was deactivated and destroyed.
    EXPECT_EQ(journal().back(), "probe:destroy");
    // The entry before the last, which fixes the order: deactivate comes first, then destroy.
    EXPECT_EQ(journal()[journal().size() - 2], "probe:deactivate");
}

TEST_F(Objects, DestroyAfterWaitsForGameTime) {
    Ref<SceneObject> o = &world().createObject("corpse");
    world().destroyAfter(*o, 4.0);
    world().setTimeScale(0.0f);
    runFor(10.0);
    EXPECT_TRUE(o) << "paused game time does not count";
    world().setTimeScale(1.0f);
    // The ten paused seconds add nothing, so 3.9 is still short of the delay and the next 0.1
    // completes the 4.0.
    runFor(3.9);
    EXPECT_TRUE(o);
    runFor(0.1);
    EXPECT_FALSE(o);
}

TEST_F(Objects, HandlesNeverReviveWhenASlotIsReused) {
    Ref<SceneObject> old = &world().createObject("a");
    world().destroy(*old);
    frames(1);
    SceneObject& fresh = world().createObject("b");
    // Checked only after another object exists, since that object may take the place the old one
    // gave up.
    EXPECT_FALSE(old);
    EXPECT_EQ(Ref<SceneObject>(&fresh).get(), &fresh);
}

TEST_F(Objects, DestroyingOneComponentKeepsTheObject) {
    SceneObject& o = world().createObject("o");
    auto* p = o.addComponent<Probe>();
    o.addComponent<Quiet>();
    Ref<Probe> ref = p;
    world().destroy(*p);
    // As with whole objects, the lookup misses the component at once while its handle lasts until
    // the frame ends.
    EXPECT_EQ(o.getComponent<Probe>(), nullptr);
    frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(o.componentCount(), 1u);
    EXPECT_NE(o.getComponent<Quiet>(), nullptr);
}

TEST_F(Objects, RetagMovesBetweenTagLookups) {
    SceneObject& a = world().createObject("a");
    SceneObject& b = world().createObject("b");
    a.setTag(kEnemy);
    b.setTag(kEnemy);
    EXPECT_EQ(world().findAllWithTag(kEnemy), (std::vector<SceneObject*>{&a, &b}));
    // Setting a tag replaces the old one, so "a" must leave the first list as well as enter the
    // second.
    a.setTag(kDead);
    EXPECT_EQ(world().findAllWithTag(kEnemy), (std::vector<SceneObject*>{&b}));
    EXPECT_EQ(world().findWithTag(kDead), &a);
    b.setActive(false);
    EXPECT_EQ(world().findWithTag(kEnemy), nullptr);  // only active objects are found
}

TEST_F(Objects, LookupsByNamePathTypeAndInterface) {
    SceneObject& canvas = world().createObject("Canvas");
    SceneObject& panel = world().createObject("Panel", &canvas);
    SceneObject& button = world().createObject("Button", &panel);
    auto* crate = button.addComponent<Crate>();
    auto* loud = panel.addComponent<LoudProbe>();

    EXPECT_EQ(world().find("Button"), &button);
    EXPECT_EQ(world().find("Canvas/Panel/Button"), &button);
    // A path has to match to its last part; finding "Canvas" alone is not enough.
    EXPECT_EQ(world().find("Canvas/Nope"), nullptr);
    EXPECT_EQ(canvas.findChild("Panel/Button"), &button);
    EXPECT_EQ(button.path(), "Canvas/Panel/Button");
    EXPECT_EQ(world().findObjectOfType<Probe>(), loud);  // found through its base type
    EXPECT_EQ(canvas.getComponentInChildren<Crate>(), crate);
    EXPECT_EQ(button.getComponentInParent<LoudProbe>(), loud);

    Damageable* d = button.getInterface<Damageable>();
    // Damageable is Crate's second base, so its address within the object can differ from the
    // Crate pointer. The static_cast makes the same adjustment that getInterface has to make.
    ASSERT_EQ(d, static_cast<Damageable*>(crate));
    d->Hit(4);
    EXPECT_EQ(crate->hp, 6);
    // The child "Button" holds a Crate, so this also shows that getInterface does not search
    // children.
    EXPECT_EQ(panel.getInterface<Damageable>(), nullptr);
}

TEST_F(Objects, TransformsFollowParentsAndKeepWorldPlacementWhenDetached) {
    SceneObject& parent = world().createObject("parent");
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setLocalEulerAngles({0, 90, 0});
    parent.transform().setLocalScale(glm::vec3(2.0f));
    SceneObject& child = world().createObject("child", &parent);
    child.transform().setLocalPosition({1, 0, 0});

    // (1,0,0) scaled by 2 and turned 90 degrees about y points along -z.
    EXPECT_TRUE(near(child.transform().position(), {10, 0, -2}));
    // The way back: subtracting the parent's position leaves (0,0,-2), turning back gives (2,0,0),
    // and dividing by the scale of 2 gives (1,0,0).
    EXPECT_TRUE(near(parent.transform().inverseTransformPoint({10, 0, -2}), {1, 0, 0}));

    const glm::vec3 before = child.transform().position();
    child.setParent(nullptr);
    EXPECT_TRUE(near(child.transform().position(), before));
    // The child had no scale of its own; detaching moves the parent's 2 into it, or it would
    // shrink.
    EXPECT_TRUE(near(child.transform().lossyScale(), glm::vec3(2.0f)));
    EXPECT_EQ(child.parent(), nullptr);

    child.setParent(&parent, /*keepWorldPosition=*/false);
    // The local position is now (10,0,-2), so the child moves in the world: doubled, turned and
    // shifted by the parent it would stand at (6,0,-20).
    EXPECT_TRUE(near(child.transform().localPosition(), before));  // local values kept instead
}

TEST_F(Objects, ReparentingUnderItsOwnChildIsRefused) {
    SceneObject& a = world().createObject("a");
    SceneObject& b = world().createObject("b", &a);
    LogCapture log;
    // Accepting this would close a loop, with each of the two being the other's parent, so the
    // call changes nothing and logs instead.
    a.setParent(&b);
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_TRUE(log.contains("cannot make \"a\" a child of its own descendant \"b\""));
}

TEST_F(Objects, InactiveObjectsAreCreatedWhenFirstActivated) {
    SceneObject& o = world().createObject("o");
    o.setActive(false);
    o.addComponent<Probe>();
    frames(1);
    // Neither adding the component nor running a frame creates it while its object is inactive.
    EXPECT_TRUE(journal().empty());
    o.setActive(true);
    o.setActive(false);
    o.setActive(true);
    // The create hook runs once, at the first activation; the second switch on repeats only
    // activate.
    EXPECT_EQ(journal(), (std::vector<std::string>{"probe:create", "probe:activate", "probe:deactivate",
                                                   "probe:activate"}));
}

}  // namespace
}  // namespace sb::test
