/*
 * Checks the bridge between a model's animation clips and the fighter at the root above it. Events
 * are mostly sent by name to the model object, as a clip would, and the result is read from the
 * root: its state, the calls its fighting component heard, its body's velocity or the log. The
 * remaining tests cover what the bridge does itself, namely spawning effects, blinking a fighter
 * out of the world and throwing a knife. A bridge needs its root in place and a frame to run
 * before events are sent, so the tests build the root first and then step the world.
 */
#include "game/fighters/unit_animator.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/render/shape_renderer.hpp"

#include "game/fighters/enemy_ai.hpp"
#include "game/fighters/projectile.hpp"
#include "game/names/tags.hpp"

#include "tests/fighters/player_fight_fixture.hpp"

namespace sb::test {
namespace {

using fighters::DIRECTION;
using fighters::UnitAnimator;
using fighters::UNITSTATE;

// A fighting component that writes down the animation events its model hands it.
class EventProbe : public Component, public fighters::IAnimatedFighter {
    REFLECT_TYPE(EventProbe, Component)
  public:
    // Cleared before an event is sent, so comparing it with a single entry catches extra calls as
    // well as missing ones.
    std::vector<std::string> heard;
    // Declares the interface to the reflection system, which lets the bridge reach this probe as a
    // fighter without knowing its class.
    static void describe(TypeBuilder<EventProbe>& t) { t.implements<fighters::IAnimatedFighter>(); }
    void animationReady() override { heard.emplace_back("ready"); }
    void animationHitFrame() override { heard.emplace_back("hit frame"); }
    void releaseProjectile() override { heard.emplace_back("projectile"); }
    void endMagicKick() override { heard.emplace_back("magic kick ended"); }
    void allowNextAttack() override { heard.emplace_back("next attack allowed"); }
    void showCloseUpCamera() override { heard.emplace_back("close-up on"); }
    void hideCloseUpCameras() override { heard.emplace_back("close-ups off"); }
    void endCloseUpView() override { heard.emplace_back("close-up view ended"); }
};

class UnitAnimatorTest : public PlayerFightTest {
  protected:
    void SetUp() override {
        PlayerFightTest::SetUp();
        typeOf<ShapeRenderer>();
        world().resources().addSource("templates/Spark.json", R"({"name": "Spark"})");
        // Without gravity the knife flies level at its speed of 6. The object it creates is called
        // Knife, not ProjectileKnife, and the tests look it up by that name.
        world().resources().addSource("templates/ProjectileKnife.json", R"({"name": "Knife", "layer": "Enemy",
            "components": [{"type": "PhysicsBody", "useGravity": false},
                           {"type": "SphereCollider", "radius": 0.2},
                           {"type": "Projectile", "speed": 6, "destroyOnHit": true}]})");
    }
    // A fighter-like root with a model child carrying the bridge, for the effects and the flicker.
    SceneObject& dummy(const std::string& name, bool withRenderer) {
        // The form without renderers carries the effect templates and an Anchor child for slashes;
        // its root has a body but no fighting component.
        std::string scene =
            R"({"name": ")" + name + R"(", "position": [3, 0, 0], "components": [{"type": "PhysicsBody"}],
            "children": [{"name": "Model", "components": [{"type": "UnitAnimator", "HitEffect": "Spark",
                                                           "SlashForSword": ["Spark"]}],
                          "children": [{"name": "Anchor", "position": [0, 1, 0.5]}] )";
        if (withRenderer) scene += R"(, "children": [])";
        scene += "}]}";
        // The template is stored under the dummy's name, and the root takes the same name, so
        // tests can find its model as "Name/Model". The drawn form has one renderer on the model
        // and another on a child, and no effects.
        world().resources().addSource(
            "templates/" + name + ".json",
            withRenderer ? R"({"name": ")" + name + R"(", "components": [{"type": "PhysicsBody"}],
            "children": [{"name": "Model", "components": [{"type": "UnitAnimator"}, {"type": "ShapeRenderer"}],
                          "children": [{"name": "Arm", "components": [{"type": "ShapeRenderer"}]}]}]})"
                         : scene);
        SceneObject* o = world().instantiate(name, {3.0f, 0.0f, 0.0f});
        EXPECT_NE(o, nullptr);
        // Lets the new bridge run once before a test uses it.
        frames(1);
        return *o;
    }
};

// Events are looked up by their text, so these spellings must match the clips exactly, odd ones
// included; a renamed method would otherwise go unnoticed until a clip called it.
TEST_F(UnitAnimatorTest, EveryEventTheClipsCallIsAnOperationOfThatName) {
    const TypeInfo& type = typeOf<UnitAnimator>();
    for (const char* event : {"Ready",
                              "Check4Hit",
                              "ShowHitEffect",
                              "ShowDefendEffect",
                              "ShowDustEffectLand",
                              "ShowDustEffectJump",
                              "PlaySFX",
                              "AddForce",
                              "CamShake",
                              "SpawnProjectile",
                              "Set_Enemy_Pose_For_Magic_Kick",
                              "Reset_After_Magic_Kick",
                              "Allow_Attack",
                              "Enable_Cameras",
                              "Disable_Cameras",
                              "OFF_ScondCamera",
                              "SpawnSlashOnSword",
                              "HideShoulder_BaseBallBat",
                              "ShowShoulder_BaseBallBat",
                              "SetDirection"})
        EXPECT_NE(type.op(event), nullptr) << event;
}

// Ready normally returns the player to idle, but a grab combo must outlast it, so GRABCOMBO is
// expected to stay as it was.
TEST_F(UnitAnimatorTest, ReadyReachesThePlayerExceptDuringTheGrabCombo) {
    struct Case {
        UNITSTATE before;
        UNITSTATE after;
    };
    const Case cases[] = {{UNITSTATE::PUNCH, UNITSTATE::IDLE},
                          {UNITSTATE::HIT, UNITSTATE::IDLE},
                          {UNITSTATE::GRABCOMBO, UNITSTATE::GRABCOMBO}};
    load();
    EXPECT_TRUE(bridge().isplayer);
    for (const Case& c : cases) {
        setState(c.before);
        world().send(model(), "Ready");
        EXPECT_EQ(state(), c.after) << enumName(c.before);
    }
}

// The fighter is found through its interface and not by tag, so player, enemy and untagged roots
// must behave alike.
TEST_F(UnitAnimatorTest, TheFightingEventsReachTheRootsFighterWhateverItsTag) {
    struct Case {
        const char* event;
        const char* heard;
    };
    const Case cases[] = {{"Ready", "ready"},
                          {"Check4Hit", "hit frame"},
                          {"SpawnProjectile", "projectile"},
                          {"Reset_After_Magic_Kick", "magic kick ended"},
                          {"Allow_Attack", "next attack allowed"},
                          {"Enable_Cameras", "close-up on"},
                          {"Disable_Cameras", "close-ups off"},
                          {"OFF_ScondCamera", "close-up view ended"}};
    typeOf<EventProbe>();
    load();
    for (Tag tag : {tags::Player, tags::Enemy, Tag::untagged()}) {
        SCOPED_TRACE(tag.text());
        SceneObject& root = world().createObject("Fighter" + tag.text());
        root.setTag(tag);
        // The fighter is added to the root before the model gets its bridge, and the frame below
        // lets both run before the first event.
        auto* probe = root.addComponent<EventProbe>();
        SceneObject& model = world().createObject("Model", &root);
        model.addComponent<UnitAnimator>();
        frames(1);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.event);
            probe->heard.clear();
            // SpawnProjectile is the one event here that takes an argument, the name of the
            // projectile; the others are sent an empty value.
            world().send(model, c.event,
                         c.event == std::string("SpawnProjectile") ? Value("knife") : Value());
            EXPECT_EQ(probe->heard, std::vector<std::string>{c.heard});
        }
    }
}

// The message depends on the root's tag: an untagged root is reported as lacking enemy AI, a
// Player root as lacking player combat.
TEST_F(UnitAnimatorTest, AHitFrameOnARootWithoutItsFightingComponentIsReported) {
    load();
    LogCapture log;
    SceneObject& loose = dummy("Loose", false);
    world().send(*world().find("Loose/Model"), "Check4Hit");
    EXPECT_TRUE(log.contains("no enemy AI component found on gameObject 'Loose'."));
    loose.setTag(tags::Player);
    // A second bridge is created once the tag is in place, because isplayer must be true on the
    // bridge under test and the first one ran while the root was untagged.
    SceneObject& model2 = world().createObject("Model2", &loose);
    auto* b = model2.addComponent<UnitAnimator>();
    frames(1);
    ASSERT_TRUE(b->isplayer);
    b->Check4Hit();
    EXPECT_TRUE(log.contains("no player combat component found on gameObject 'Loose'."));
}

// The push replaces the old motion instead of adding to it: a body moving at z = 2 must end with z
// = 0, and a force of 0 must still clear it.
TEST_F(UnitAnimatorTest, APushDrivesTheRootAlongItsFacingAndZeroesTheOtherAxes) {
    struct Case {
        DIRECTION facing;
        float force;
    };
    for (const Case& c :
         {Case{DIRECTION::Right, 4.0f}, Case{DIRECTION::Left, 4.0f}, Case{DIRECTION::Left, 0.0f}}) {
        SCOPED_TRACE(c.force);
        load();
        SceneObject& root = dummy("Pushed", false);
        auto* body = root.getComponent<PhysicsBody>();
        auto* b = world().find("Pushed/Model")->getComponent<UnitAnimator>();
        b->SetDirection(c.facing);
        body->velocity = {0.0f, 3.0f, 2.0f};
        world().send(*world().find("Pushed/Model"), "AddForce", Value(c.force));
        frames(2);  // the push acts from the next physics step
        // The sign comes from facingSign because right is not positive x here: the knife thrown to
        // the right below flies at -6. The tolerance allows for speed lost over the two frames.
        EXPECT_NEAR(body->velocity.x, fighters::facingSign(c.facing) * c.force, 0.8f);
        EXPECT_EQ(body->velocity.z, 0.0f);
        const float x = root.transform().position().x;
        runFor(0.25);
        // At an undiminished speed of 4 the body would cover 1.0 in 0.25 s, so 0.1 asks for
        // movement in the right direction and not for an exact distance.
        if (c.force > 0.0f)
            EXPECT_GT((root.transform().position().x - x) * fighters::facingSign(c.facing), 0.1f);
        else
            EXPECT_EQ(body->velocity.z, 0.0f);
    }
}

// The argument is the delay before blinking. Without renderers there is nothing to blink, so a
// delay of 1.0 leaves the fighter alive at 0.9 s and gone by 1.1 s.
TEST_F(UnitAnimatorTest, TheFlickerDestroysTheFighterAtOnceWithoutRenderersOrAfterTwoSecondsOfBlinking) {
    load();
    SceneObject& bare = dummy("Bare", false);
    // The reference turns empty when the object is destroyed, so it can still be asked afterwards,
    // when the plain pointers to the fighter's parts may no longer be used.
    Ref<SceneObject> bareRef = &bare;
    auto* b = world().find("Bare/Model")->getComponent<UnitAnimator>();
    b->startRoutine(b->FlickerCoroutine(1.0f));
    runFor(0.9);
    EXPECT_TRUE(bareRef);
    runFor(0.2);
    EXPECT_FALSE(bareRef) << "no renderer: destroyed right after the delay";

    SceneObject& drawn = dummy("Drawn", true);
    Ref<SceneObject> drawnRef = &drawn;
    auto* d = world().find("Drawn/Model")->getComponent<UnitAnimator>();
    // Watching the renderer on the child shows that blinking reaches below the model object.
    auto* arm = world().find("Drawn/Model/Arm")->getComponent<ShapeRenderer>();
    d->startRoutine(d->FlickerCoroutine(0.5f));
    runFor(0.5);
    int toggles = 0;
    bool was = arm->enabled();
    // Counts changes from one frame to the next. With frames of 1/60 s this loop covers 1.5 s of
    // the two seconds of blinking, so the fighter must still exist after it and be gone 0.6 s
    // later.
    for (int i = 0; i < 90; ++i) {
        frames(1);
        if (arm->enabled() != was) ++toggles;
        was = arm->enabled();
    }
    EXPECT_GT(toggles, 10) << "blinks while the frequency rises";
    EXPECT_TRUE(drawnRef);
    runFor(0.6);
    EXPECT_FALSE(drawnRef);
}

TEST_F(UnitAnimatorTest, EffectsAppearAboveTheModelAndSlashesOnlyWhileNotFacingLeft) {
    load();
    dummy("Fx", false);
    auto* b = world().find("Fx/Model")->getComponent<UnitAnimator>();
    // The template leaves the slash position unset, so the test points it at the anchor.
    b->SlashPosition = world().find("Fx/Model/Anchor");
    b->ShowHitEffect();
    SceneObject* spark = world().find("Spark");
    ASSERT_NE(spark, nullptr);
    // The fighter stands at x = 3 and y = 0, so the effect belongs at the same x and 1.6 above its
    // feet.
    EXPECT_NEAR(spark->transform().position().y, 1.6f, 1e-4f);
    EXPECT_NEAR(spark->transform().position().x, 3.0f, 1e-4f);
    spark->setName("FirstSpark");

    b->SetDirection(DIRECTION::Left);
    b->SpawnSlashOnSword();
    // Slashes become children of the anchor, so its child count tells whether one was spawned:
    // none facing left, one facing right.
    EXPECT_EQ(world().find("Fx/Model/Anchor")->childCount(), 0u);
    b->SetDirection(DIRECTION::Right);
    b->SpawnSlashOnSword();
    ASSERT_EQ(world().find("Fx/Model/Anchor")->childCount(), 1u);
    // A zero local position means that the slash sits exactly on the anchor and will move with it.
    EXPECT_EQ(world().find("Fx/Model/Anchor")->child(0).transform().localPosition(), glm::vec3(0.0f));
}

TEST_F(UnitAnimatorTest, AThrownKnifeFliesAlongTheFacingAndHitsOnlyTargetsOnScreen) {
    load();
    combat().Gun.weaponName = "Knife";
    combat().Gun.damageObject.animTrigger = "KnifeThrow";
    // The weapon is made current directly, with no level switch, so the throw depends only on the
    // fields set here.
    combat().currentWeapon = &combat().Gun;
    combat().currentDirection = DIRECTION::Right;
    SceneObject& muzzle = world().createObject("Muzzle");
    muzzle.transform().setPosition({-0.5f, 1.0f, 0.0f});  // clear of the thrower's own capsule
    combat().BulletSpawnPos = &muzzle;
    world().find("Target")->setTag(tags::Enemy);
    world().send(model(), "SpawnProjectile", Value("knife"));
    frames(1);
    SceneObject* knife = world().find("Knife");
    ASSERT_NE(knife, nullptr);
    Ref<SceneObject> knifeRef = knife;
    // Facing right means negative x, towards the target, at the template's speed of 6.
    EXPECT_NEAR(knife->getComponent<PhysicsBody>()->velocity.x, -6.0f, 1e-3f);
    // Half a second at speed 6 is up to 3 units of flight.
    runFor(0.5);
    // The target records the animTrigger of the attack, which shows that the knife carried the
    // weapon's own damage object.
    EXPECT_EQ(targetHits(), std::vector<std::string>{"KnifeThrow"})
        << "a target without a model hides nothing";
    EXPECT_FALSE(knifeRef) << "destroyed on the hit";

    // The first knife is already destroyed, so a Knife found after this throw could only be a new
    // one.
    combat().Gun.weaponName = "Spoon";
    world().send(model(), "SpawnProjectile", Value("spoon"));
    frames(1);
    EXPECT_EQ(world().find("Knife"), nullptr) << "an unknown weapon throws nothing";
}

// Unlike the bare target in the test before, this enemy names a mesh whose visibility can be
// checked. A hit that counted would take its 20 health to 15.
TEST_F(UnitAnimatorTest, AKnifeThrownAtAnEnemyOffScreenDealsNoDamage) {
    load();
    world().resources().addSource("templates/Thug.json", R"({"name": "Thug", "tag": "Enemy", "layer": "Enemy",
        "components": [{"type": "PhysicsBody"}, {"type": "CapsuleCollider", "center": [0, 0.9, 0], "height": 1.8},
                       {"type": "HealthSystem"}, {"type": "EnemyAI", "mesh": "body"}],
        "children": [{"name": "Body", "id": "body", "components": [{"type": "ShapeRenderer"}, {"type": "UnitAnimator"}]}]})");
    // Takes the street's usual target out of the way, so the knife can reach the thug.
    world().find("Target")->setActive(false);
    SceneObject* thug = world().instantiate("Thug", {-2.0f, 0.0f, 0.0f});
    ASSERT_NE(thug, nullptr);
    frames(1);
    combat().Gun.weaponName = "Knife";
    combat().Gun.damageObject.damage = 5;
    combat().currentWeapon = &combat().Gun;
    SceneObject& muzzle = world().createObject("Muzzle");
    muzzle.transform().setPosition({-0.5f, 1.0f, 0.0f});
    combat().BulletSpawnPos = &muzzle;
    world().send(model(), "SpawnProjectile", Value("knife"));
    // The thug stands 1.5 units from the muzzle, and 0.6 s at speed 6 covers 3.6, so the knife has
    // time to arrive.
    runFor(0.6);
    EXPECT_EQ(thug->getComponent<fighters::HealthSystem>()->CurrentHp, 20) << "no camera sees the thug";
    EXPECT_EQ(world().find("Knife"), nullptr) << "destroyOnHit still ends the knife";
}

}  // namespace
}  // namespace sb::test
