// Weapons wearing out and breaking, pickups, breakable props, the training dummy and the small
// lifetime and display components, on the fight street with the real item templates.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/layers.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/physics/physics_body.hpp"
#include "engine/render/particle_emitter.hpp"
#include "engine/render/shape_renderer.hpp"

#include "game/fighters/breakable_object.hpp"
#include "game/fighters/health_pickup.hpp"
#include "game/fighters/health_system.hpp"
#include "game/fighters/simple_blob_shadow.hpp"
#include "game/fighters/training_dummy.hpp"
#include "game/fighters/weapon.hpp"
#include "game/fighters/weapon_pickup.hpp"
#include "game/names/tags.hpp"

#include "tests/fighters/player_fight_fixture.hpp"
#include "tests/support/scene_search.hpp"

namespace sb::test {
namespace {

using fighters::DamageObject;
using fighters::DEGENERATETYPE;
using fighters::Weapon;

// Adds to the fight scene what the items need: their layers, two display types, a countable Drop
// and a controller for the dummy. Its helpers build objects from templates and search the world
// and the sound log.
class ItemsTest : public PlayerFightTest {
  protected:
    // The order matters: layers, types and sources have to be in place before load() brings the
    // scene up, and the base set-up comes before them all.
    void SetUp() override {
        PlayerFightTest::SetUp();
        Layers::define(11, "DestroyableObject");
        Layers::define(12, "Pickup");
        Layers::define(13, "Projectile");
        // Templates written inline in the tests below name these two types, so they are registered
        // before any of those are built.
        typeOf<ShapeRenderer>();
        typeOf<ParticleEmitter>();
        // Something to drop: named so it can be counted, with a body so it can be thrown up.
        world().resources().addSource("templates/Drop.json", R"({"name": "Drop",
            "components": [{"type": "PhysicsBody", "freezeRotation": true},
                           {"type": "SphereCollider", "radius": 0.1}]})");
        // Scene data refers to this as "test/dummy"; the folder and the ending are added when the
        // controller is looked up.
        world().resources().addSource("anim/test/dummy.controller.json", R"({"parameters": {"Hit": "trigger"},
            "default": "Stand", "states": [{"name": "Stand", "clip": "test/stand"}]})");
        load();
    }

    SceneObject& place(const std::string& templateName, const glm::vec3& at) {
        SceneObject* o = world().instantiate(templateName, at);
        EXPECT_NE(o, nullptr) << templateName;
        return *o;
    }
    // An object from inline scene data, under its own template name.
    SceneObject& build(const std::string& name, const std::string& json, const glm::vec3& at) {
        // The template's name and the name of the object it builds are separate: "Prop100" and
        // "Prop0" both make an object called "Prop". Each variant gets a template name of its own.
        world().resources().addSource("templates/" + name + ".json", json);
        return place(name, at);
    }
    // The log runs from the start of the test and is not emptied between steps. A sound played at
    // a position is stored with a trailing "@", one without a position as the bare name.
    std::vector<std::string>& sounds() {
        return world().find("Sounds")->getComponent<SoundRecorder>()->played;
    }
    bool heard(const std::string& s) {
        const auto& all = sounds();
        return std::find(all.begin(), all.end(), s) != all.end();
    }
    size_t countShown(const char* name) { return countShownByName(world(), name); }
    size_t countTagged(Tag tag) { return world().findAllWithTag(tag).size(); }
    fighters::HealthSystem& heroHealth() { return *hero().getComponent<fighters::HealthSystem>(); }
    // Weapons built directly in C++ get no references from scene data, so this pairs the name with
    // the loaded definition by hand.
    static Asset<TemplateDef> templateAsset(World& w, const std::string& name) {
        return Asset<TemplateDef>(name, w.resources().load<TemplateDef>(name));
    }
};

TEST_F(ItemsTest, EveryItemTemplateBuildsCleanly) {
    // Opened before the first template is built, so that complaints from loading, building and the
    // closing frame all land in it.
    LogCapture log;
    for (const char* name : {"ProjectileKnife", "ProjectileStone", "ProjectileBullet", "Knife", "Stone",
                             "HealthPack", "Crate", "Bin", "Barrel", "CrateDebris", "BinDebris", "HandKnife",
                             "HandStone", "WeaponShards", "PickupEffect", "MuzzleFlash"}) {
        // Built at x = -20, far from the hero near the origin, so that no pickup is used up while
        // it is being checked.
        SceneObject* o = world().instantiate(name, glm::vec3(-20.0f, 0.0f, 4.0f));
        EXPECT_NE(o, nullptr) << name;
        if (o) world().destroy(*o);
    }
    frames(1);
    // Levels are ordered by severity, so anything from a warning upwards fails and prints its own
    // text.
    for (const LogLine& line : log.lines()) EXPECT_LT(line.level, LogLevel::Warning) << line.text;
}

// Wear by use and by hit: how many uses are left, and whether the next hit sounds like breaking.
TEST_F(ItemsTest, AWeaponWearsByItsKindAndItsLastHitSoundsLikeBreaking) {
    // One row of wear: the kind and starting count, how often the weapon is used and then how
    // often it hits, and what should remain.
    struct Case {
        DEGENERATETYPE kind;
        int32_t times;
        int uses;
        int hits;
        int32_t left;
        // Whether the hit sound has been changed to the breaking sound once the uses and hits are
        // done.
        bool breakingSound;
    };
    // The two rows with hits on the hit-worn kind show the threshold: from 3, one hit leaves 2 and
    // the sound stays "thud"; a second leaves 1 and the sound becomes "crack", ready for the hit
    // that breaks it.
    const Case cases[] = {
        {DEGENERATETYPE::DEGENERATEONUSE, 1, 1, 0, 0, false},
        {DEGENERATETYPE::DEGENERATEONUSE, 0, 2, 0, 0, false},  // never below zero
        {DEGENERATETYPE::DEGENERATEONUSE, 3, 0, 2, 3, false},  // hits do not wear it
        {DEGENERATETYPE::DEGENERATEONHIT, 3, 0, 1, 2, false},
        {DEGENERATETYPE::DEGENERATEONHIT, 3, 0, 2, 1, true},
        {DEGENERATETYPE::DEGENERATEONHIT, 3, 5, 0, 0, false},  // uses wear every kind
    };
    for (const Case& c : cases) {
        // A fresh weapon for each row, outside any scene, because both the count and the hit sound
        // are changed in place.
        Weapon w;
        w.degenerateType = c.kind;
        w.timesToUse = c.times;
        w.breakSound = "crack";
        w.damageObject.hitSFX = "thud";
        for (int i = 0; i < c.uses; ++i) w.useWeapon();
        for (int i = 0; i < c.hits; ++i) w.onHitSomething();
        SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(c.kind) << ", " << c.times
                                        << " times, " << c.uses << " uses, " << c.hits << " hits");
        EXPECT_EQ(w.timesToUse, c.left);
        // The switch happens in onHitSomething: the last row is used down to 0 without a hit and
        // keeps its "thud".
        EXPECT_EQ(w.damageObject.hitSFX, c.breakingSound ? "crack" : "thud");
    }
}

TEST_F(ItemsTest, ABrokenWeaponLeavesItsEndStateWhereTheHandModelIs) {
    SceneObject& bone = world().createObject("Bone");
    bone.transform().setPosition({2.0f, 1.2f, 0.0f});
    Weapon w;
    w.playerHandPrefab = templateAsset(world(), "HandKnife");
    w.WeaponEndState = templateAsset(world(), "WeaponShards");
    // The end state is placed where the hand model is, so without a hand model the call has to do
    // nothing at all.
    w.BreakWeapon();  // no hand model yet: nothing to break
    frames(1);
    EXPECT_EQ(world().find("WeaponShards"), nullptr);

    SceneObject* hand = w.createHandInstance(&bone);
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->parent(), &bone);
    // The weapon remembers the model it made; BreakWeapon goes by this to find the place for the
    // shards.
    EXPECT_EQ(w.handInstance.get(), hand);
    w.BreakWeapon();
    // Looked up with no frame in between, so the shards have to exist as soon as BreakWeapon
    // returns.
    SceneObject* shards = world().find("WeaponShards");
    ASSERT_NE(shards, nullptr);
    // The expected point is the bone's own position, which the hand model takes over as its child.
    EXPECT_NEAR(glm::length(shards->transform().position() - glm::vec3(2.0f, 1.2f, 0.0f)), 0.0f, 1e-4f);
}

TEST_F(ItemsTest, APropDropsItsItemByItsChance) {
    // The two ends of the scale leave nothing to luck: at 100 every roll drops and at 0 none does.
    for (const float chance : {100.0f, 0.0f}) {
        SceneObject& prop =
            build("Prop" + std::to_string(static_cast<int>(chance)),
                  R"({"name": "Prop", "components": [{"type": "BreakableObject", "spawnItem": "Drop",
                                     "spawnChance": )" +
                      std::to_string(chance) + R"(}, {"type": "BoxCollider", "center": [0, 0.5, 0]}]})",
                  {-3.0f, 0.0f, 0.0f});
        frames(1);
        // Items from the 100 pass are still lying about during the 0 pass, so only the difference
        // counts: 20 - 0 first, then 20 - 20.
        const size_t before = countShown("Drop");
        DamageObject punch(1, &hero());
        // No frame passes between the hits, so the same prop can be struck twenty times and gives
        // twenty separate rolls.
        for (int i = 0; i < 20; ++i) prop.getComponent<fighters::BreakableObject>()->Hit(punch);
        EXPECT_EQ(countShown("Drop") - before, chance > 0.0f ? 20u : 0u) << "chance " << chance;
        world().destroy(prop);
        frames(1);
    }
}

TEST_F(ItemsTest, ACrateJoinsThePlayersHitLayerAndBreaksAwayFromTheAttacker) {
    SceneObject& crate = place("Crate", {-3.0f, 0.0f, 0.0f});
    // The crate takes its layer once it is running, so the layer can be checked only after a
    // frame.
    frames(1);
    EXPECT_EQ(crate.layer(), Layers::index("DestroyableObject"));
    // The reference turns false when the object is gone, so it can be tested after the crate has
    // been destroyed, where a plain pointer could not.
    Ref<SceneObject> crateRef = &crate;
    DamageObject punch(1, &hero());  // the hero stands at larger x
    // Goes through the damage interface instead of the concrete class, so this also shows that the
    // crate can be found as something damagable.
    crate.getInterface<fighters::IDamagable<DamageObject>>()->Hit(punch);
    EXPECT_TRUE(heard("WoodBreak@"));
    SceneObject* debris = world().find("CrateDebris");
    ASSERT_NE(debris, nullptr);
    // Looking along world forward when the attacker is at larger x.
    EXPECT_NEAR(glm::dot(debris->transform().rotation() * glm::vec3(0, 0, 1), glm::vec3(0, 0, 1)), 1.0f,
                1e-4f);
    // Removal takes effect with the frame, so the crate is checked only after one has passed.
    frames(1);
    EXPECT_FALSE(crateRef);

    // The same rule from the other side: with the prop at x = 3 the hero is at smaller x, and the
    // debris turns round to face world backward.
    SceneObject& bin = place("Bin", {3.0f, 0.0f, 0.0f});
    frames(1);
    DamageObject fromLeft(1, &hero());
    bin.getComponent<fighters::BreakableObject>()->Hit(fromLeft);  // the hero now stands at smaller x
    SceneObject* rubbish = world().find("BinDebris");
    ASSERT_NE(rubbish, nullptr);
    EXPECT_NEAR(glm::dot(rubbish->transform().rotation() * glm::vec3(0, 0, 1), glm::vec3(0, 0, -1)), 1.0f,
                1e-4f);
    EXPECT_EQ(countTagged(tags::Stone), 1u) << "a bin always drops its stone";
}

TEST_F(ItemsTest, ThePlayersPunchBreaksACrate) {
    // With Target out of the scene, the punch has the crate to land on.
    world().destroy(*world().find("Target"));
    Ref<SceneObject> crate = &place("Crate", {-1.0f, 0.0f, 0.0f});
    // The crate needs a frame to join its layer, and the hero's attack has to find it there.
    frames(2);
    // Here the damage comes out of the hero's own attack, from the button action to the hit, and
    // not from a direct call to Hit.
    tap(fighters::InputAction::Punch);
    hitFrame();
    EXPECT_NE(world().find("CrateDebris"), nullptr);
    frames(1);
    EXPECT_FALSE(crate);
}

TEST_F(ItemsTest, AHealthPackHealsUpToTheMaximumAndIsGoneEvenAtFullHealth) {
    struct Case {
        int32_t hp;
        int32_t expected;
    };
    // With 4 points to restore and a maximum of 20: 10 becomes 14, 18 would become 22 and stops at
    // 20, and 20 stays but still uses up the pack.
    for (const Case c : {Case{10, 14}, Case{18, 20}, Case{20, 20}}) {
        heroHealth().CurrentHp = c.hp;
        SceneObject& kit = place("HealthPack", {0.5f, 0.0f, 0.0f});
        // Replaces the template's own amount before any frame runs, so the sums above do not
        // depend on the template.
        kit.getComponent<fighters::HealthPickup>()->RestoreHP = 4;
        Ref<SceneObject> kitRef = &kit;
        frames(2);
        EXPECT_EQ(heroHealth().CurrentHp, c.expected) << "from " << c.hp;
        EXPECT_FALSE(kitRef) << "from " << c.hp;
    }
    EXPECT_TRUE(heard("PickUpHealth@"));
}

TEST_F(ItemsTest, AHealthPackOutOfReachWaitsAndOneWithoutHealthToHealIsStillUsed) {
    heroHealth().CurrentHp = 10;
    // Four units away is out of reach: after five frames the pack is still there and the hero's
    // health has not moved.
    Ref<SceneObject> farKit = &place("HealthPack", {-4.0f, 0.0f, 0.0f});
    frames(5);
    EXPECT_TRUE(farKit);
    EXPECT_EQ(heroHealth().CurrentHp, 10);

    LogCapture log;
    SceneObject& stranger = world().createObject("Stranger");
    // The tag alone makes this object count as a player. It has no HealthSystem, so the pack
    // reaches someone it cannot heal.
    stranger.setTag(tags::Player);
    stranger.transform().setPosition({6.0f, 0.0f, 0.0f});
    Ref<SceneObject> kit = &place("HealthPack", {6.2f, 0.0f, 0.0f});
    frames(2);
    EXPECT_FALSE(kit);
    EXPECT_TRUE(log.containsFragment("Stranger"))
        << "the diagnostic names the object that could not be healed";
}

TEST_F(ItemsTest, AKitInTheStreetBeforeThePlayerArrivesStillHealsHim) {
    // For three frames there is no player at all, so a pack that looked for one only at its start
    // would never find the late arrival.
    world().destroy(hero());
    Ref<SceneObject> kit = &place("HealthPack", {20.0f, 0.0f, 0.0f});
    frames(3);
    SceneObject& late = world().createObject("LateHero");
    late.setTag(tags::Player);
    auto& health = *late.addComponent<fighters::HealthSystem>();
    // Both values are set before the object is moved onto the pack, so the healing starts from 50
    // with room up to 100.
    health.MaxHp = 100;
    health.CurrentHp = 50;
    late.transform().setPosition({20.0f, 0.0f, 0.0f});
    frames(2);
    EXPECT_FALSE(kit);
    // The pack keeps the amount from its template here, which is 30: 50 + 30 = 80.
    EXPECT_EQ(health.CurrentHp, 80);
}

TEST_F(ItemsTest, AKnifeTellsThePlayerHeStandsAtItAndGivesHimNothing) {
    SceneObject& knife = place("Knife", {-6.0f, 0.0f, 0.0f});
    // The pickup is a child of the knife, and it is this child, not the knife, that the hero's
    // itemInRange refers to.
    SceneObject* pickup = knife.findChild("KnifePickup");
    ASSERT_NE(pickup, nullptr);
    frames(2);
    EXPECT_EQ(combat().itemInRange.get(), nullptr);
    // Stands 0.3 units from the knife, within reach; the move back to the origin has to clear the
    // reference again.
    hero().transform().setPosition({-6.3f, 0.0f, 0.0f});
    frames(2);
    EXPECT_EQ(combat().itemInRange.get(), pickup);
    hero().transform().setPosition({0.0f, 0.0f, 0.0f});
    frames(2);
    EXPECT_EQ(combat().itemInRange.get(), nullptr);

    Ref<SceneObject> knifeRef = &knife;
    // Sends the pickup message straight to the child with the hero as its argument, without going
    // through the hero's own controls.
    world().send(*pickup, "OnPickup", Value(&hero()), SendMode::NoReceiverRequired);
    EXPECT_TRUE(heard("PickUp@"));
    EXPECT_NE(world().find("PickupEffect"), nullptr);
    frames(1);
    // The message went to the child, yet the reference is to the parent: the whole knife goes, not
    // only its pickup part.
    EXPECT_FALSE(knifeRef) << "consumed, item and all";
    EXPECT_EQ(combat().GetCurrentWeapon(), nullptr);
}

TEST_F(ItemsTest, ATrainingDummyIsPushedAwayFromItsAttackerOnlyWithItsController) {
    // The text stops inside the component list, so each variant closes it in its own way: the bare
    // one at once, the live one after adding an Animator.
    const std::string dummy = R"({"name": "Dummy", "components": [
        {"type": "PhysicsBody", "freezeRotation": true},
        {"type": "CapsuleCollider", "center": [0, 0.9, 0], "radius": 0.4, "height": 1.8},
        {"type": "TrainingDummy", "HitSound": "bag"}, {"type": "ParticleEmitter", "playOnStart": false, "burstCount": 4})";
    SceneObject& bare = build("BareDummy", dummy + "]}", {-5.0f, 0.0f, 0.0f});
    SceneObject& live = build("LiveDummy", dummy + R"(, {"type": "Animator", "controller": "test/dummy"}]})",
                              {-10.0f, 0.0f, 0.0f});
    // The list of emitters to fire is filled in here, after the dummy has been built, with the
    // emitter on the same object.
    live.getComponent<fighters::TrainingDummy>()->Particles.emplace_back(
        live.getComponent<ParticleEmitter>());
    // Gives both bodies time to come to rest, so that the speeds measured later come from the
    // blow.
    frames(10);
    DamageObject blow(1, &hero());  // the hero stands at larger x: pushed towards smaller x
    blow.knockBackForce = 6.0f;
    bare.getComponent<fighters::TrainingDummy>()->Hit(blow);
    live.getComponent<fighters::TrainingDummy>()->Hit(blow);
    EXPECT_EQ(bare.getComponent<fighters::TrainingDummy>()->addForce, glm::vec3(0.0f));
    // The push is the direction away from the attacker times the force: -1 along x times 6 gives
    // -6, with nothing upward.
    EXPECT_EQ(live.getComponent<fighters::TrainingDummy>()->addForce, glm::vec3(-6.0f, 0.0f, 0.0f));
    // Both dummies were struck but only one sound was played, so the bare one skips the whole
    // reaction and not just the push.
    EXPECT_EQ(std::count(sounds().begin(), sounds().end(), "bag@"), 1);
    EXPECT_FALSE(live.getComponent<ParticleEmitter>()->particles().empty());
    EXPECT_TRUE(bare.getComponent<ParticleEmitter>()->particles().empty());
    frames(1);
    // The stored push is handed to the body once and then cleared; otherwise the dummy would be
    // pushed again on each later frame.
    EXPECT_EQ(live.getComponent<fighters::TrainingDummy>()->addForce, glm::vec3(0.0f));
    // Some of the 6 may be lost within the frame, so the check asks only for a clear speed away
    // from the hero.
    EXPECT_LT(live.getComponent<PhysicsBody>()->velocity.x, -3.0f);
    EXPECT_NEAR(bare.getComponent<PhysicsBody>()->velocity.x, 0.0f, 1e-3f);
}

TEST_F(ItemsTest, EffectsRemoveThemselvesOnTime) {
    Ref<SceneObject> shortLived = &build("Spark", R"({"name": "Spark", "components": [{"type": "TimeToLive",
        "LifeTime": 0.5}]})",
                                         {0.0f, 3.0f, 0.0f});
    // The %s is a placeholder for true or false, so that the two flickering objects differ in
    // nothing but DestroyOnFinish.
    const std::string flicker =
        R"({"name": "Blink", "components": [{"type": "FlickerEffect", "pauzeBeforeStart": 0.5,
        "Duration": 1.0, "DestroyOnFinish": %s, "GFX": ["look"]}],
        "children": [{"id": "look", "name": "Look"}]})";
    auto withEnd = [&](const char* destroy) {
        std::string s = flicker;
        s.replace(s.find("%s"), 2, destroy);
        return s;
    };
    Ref<SceneObject> goes = &build("BlinkGone", withEnd("true"), {0.0f, 3.0f, 0.0f});
    Ref<SceneObject> stays = &build("BlinkStays", withEnd("false"), {1.0f, 3.0f, 0.0f});
    // Watches the child of the object that stays, since the other one is destroyed together with
    // its child.
    SceneObject* look = stays->findChild("Look");
    // At 0.4 seconds both the 0.5 second lifetime and the 0.5 second pause are still running; the
    // next 0.2 seconds carry the test past both.
    runFor(0.4);
    EXPECT_TRUE(shortLived);
    EXPECT_TRUE(look->activeSelf()) << "nothing blinks during the pause";
    runFor(0.2);
    EXPECT_FALSE(shortLived);
    bool seenHidden = false, seenShown = false;
    // Looks at every frame, because the blinking could be missed by a single look; both states
    // have to turn up at least once.
    for (int i = 0; i < 50; ++i) {
        frames(1);
        (look->activeSelf() ? seenShown : seenHidden) = true;
    }
    EXPECT_TRUE(seenHidden && seenShown);
    // The effect ends after 0.5 + 1.0 = 1.5 seconds, and the steps so far together with these 0.6
    // seconds go beyond that.
    runFor(0.6);
    EXPECT_FALSE(goes);
    ASSERT_TRUE(stays);
    EXPECT_FALSE(look->activeSelf()) << "hidden at the end";
}

TEST_F(ItemsTest, ABlobShadowLiesOnTheGroundAndGrowsWithTheBonesHeight) {
    SceneObject& bone = world().createObject("Bone");
    bone.transform().setPosition({2.0f, 2.0f, 0.0f});
    SceneObject& shadow = build("Blob", R"({"name": "Blob", "components": [{"type": "ShapeRenderer",
        "shape": "Plane"}, {"type": "SimpleBlobShadow", "BlobShadowSize": 1.0, "DistanceScale": 2.0,
        "Yoffset": 0.05, "GroundLayerMask": ["Environment"]}]})",
                                {0.0f, 0.0f, 0.0f});
    auto& blob = *shadow.getComponent<fighters::SimpleBlobShadow>();
    // The bone is an object outside the template, so the link is made in code once both exist.
    blob.FollowBone = &bone;
    frames(1);
    // The ground here is at height 0, so the shadow lies at the Yoffset of 0.05, just clear of the
    // surface, while its x follows the bone.
    EXPECT_NEAR(shadow.transform().position().y, 0.05f, 1e-3f);
    EXPECT_NEAR(shadow.transform().position().x, 2.0f, 1e-3f);
    EXPECT_NEAR(shadow.transform().localScale().x, 2.0f, 1e-3f);  // 1 + 2 units above / 2
    EXPECT_TRUE(shadow.getComponent<ShapeRenderer>()->enabled());
    bone.transform().setPosition({100.0f, 2.0f, 0.0f});  // past the end of the street
    frames(1);
    // With no ground below the bone only the renderer is switched off. The object stays active, so
    // the component can go on following the bone.
    EXPECT_FALSE(shadow.getComponent<ShapeRenderer>()->enabled());
}

TEST_F(ItemsTest, AUnitThatDiesDropsItsItemAboveItAndThrowsItUp) {
    SceneObject& unit = build("Dropper", R"({"name": "Dropper", "components": [{"type": "SpawnItemOnDestroy",
        "itemToSpawn": "Drop", "SpawnOffset": [0, 1.5, 0], "spawnUpForce": 5.0}]})",
                              {-4.0f, 0.0f, 0.0f});
    frames(1);
    // The drop is set off by the "Death" message, not by the object being destroyed: the unit is
    // still in the world when the item appears.
    world().send(unit, "Death");
    SceneObject* drop = findByName(world(), "Drop");
    ASSERT_NE(drop, nullptr);
    // The unit's position plus SpawnOffset: (-4, 0, 0) + (0, 1.5, 0).
    EXPECT_NEAR(glm::length(drop->transform().position() - glm::vec3(-4.0f, 1.5f, 0.0f)), 0.0f, 1e-4f);
    frames(1);
    // Thrown up at 5, the item loses a little to gravity within the frame, so anything above 4
    // shows that the throw took effect.
    EXPECT_GT(drop->getComponent<PhysicsBody>()->velocity.y, 4.0f);
}

}  // namespace
}  // namespace sb::test
