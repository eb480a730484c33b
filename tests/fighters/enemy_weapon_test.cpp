// An enemy and the knives and stones of the street: it notices one at its feet, picks it up into its
// hand, throws it when the player comes close, and the weapon breaks; a knocked-down enemy lets a knife
// fall. Built on the real knife and stone templates.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/animator.hpp"
#include "engine/core/layers.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_body.hpp"
#include "engine/render/particle_emitter.hpp"
#include "engine/render/shape_renderer.hpp"

#include "game/fighters/weapon_pickup.hpp"

#include "tests/fighters/enemy_test_support.hpp"

namespace sb::test {
namespace {

using fighters::DamageObject;
using fighters::EnemyAI;

// The player's side of the throw: keeps the records that reach him.
class ThrowTarget : public Component, public fighters::IDamagable<DamageObject> {
    REFLECT_TYPE(ThrowTarget, Component)
  public:
    // Addresses, not copies: the test compares them with the weapon's own record to prove that no
    // duplicate was handed over. They may be compared but not read once the weapon is gone.
    std::vector<const DamageObject*> taken;
    void Hit(DamageObject& d) override { taken.push_back(&d); }
    static void describe(TypeBuilder<ThrowTarget>& t) { t.implements<fighters::IDamagable<DamageObject>>(); }
};

// The test enemy with a hand to hold a weapon and a pick-up volume, as the real enemies have.
std::string armedEnemyTemplate() {
    std::string t = kEnemyTemplate;
    // The count 24 is the exact length of the text searched for and must change with it. If the
    // template's wording or spacing changes, find() returns npos and replace() throws, so the edit
    // cannot be skipped silently.
    t.replace(t.find(R"("randomizeValues": false)"), 24, R"("randomizeValues": false, "weaponBone": "hand")");
    // The 26 characters replaced end with the brackets that close the model's component list and
    // the model itself. The new text closes the list, gives the model a hand child, closes the
    // model and adds the pick-up volume as its sibling; the template's own bracket still closes
    // the children.
    t.replace(
        t.find(R"({"type": "UnitAnimator"}]})"), 26,
        R"({"type": "UnitAnimator"}], "children": [{"id": "hand", "name": "Hand", "position": [0.3, 1.1, 0]}]},
                 {"name": "PickupRange", "layer": "ItemSensor", "components": [
                     {"type": "SphereCollider", "isTrigger": true, "center": [0, 0.3, 0], "radius": 0.45}]})");
    return t;
}

std::string armedController() {
    std::string c = kEnemyController;
    // Adds two triggers behind an existing one; 18 is the length of the text replaced. Without
    // them the controller would not know the parameters that the pick-up and the throw set.
    c.replace(c.find(R"("Death": "trigger")"), 18,
              R"("Death": "trigger", "PickUpRock": "trigger", "Throw": "trigger")");
    return c;
}

class EnemyWeaponTest : public EnemyArena {
  protected:
    void SetUp() override {
        EnemyArena::SetUp();
        Layers::define(12, "Pickup");
        Layers::define(16, "ItemSensor");
        typeOf<ShapeRenderer>();
        typeOf<ParticleEmitter>();
        typeOf<ThrowTarget>();
        // Registered under the same names the base SetUp used, so the armed versions take the
        // place of the plain ones. This has to happen before a test spawns its first enemy from
        // the template.
        world().resources().addSource("anim/test/enemy.controller.json", armedController());
        world().resources().addSource("templates/TestEnemy.json", armedEnemyTemplate());
        // The extra component is spliced into the hero's list right after his UnitState, hence the
        // leading comma. A floor end of 20 gives a strip from -20 to 20, which carries the enemies
        // placed at -9, -14 and -15.
        load(20.0f, R"(, {"type": "ThrowTarget"})");
    }

    // An entry has to equal the whole string, so callers include the trailing @ that the recorded
    // names carry.
    bool heard(const std::string& s) {
        return std::find(sounds().begin(), sounds().end(), s) != sounds().end();
    }
    // Has the enemy's pickup at `item` in range, and picks it up as its volume would.
    void pickUp(EnemyAI& e, const char* item) {
        SceneObject* lying = world().instantiate(item, e.transform().position());
        ASSERT_NE(lying, nullptr);
        frames(2);
        // What the enemy remembers is the child named after the item, such as KnifePickup, and not
        // the root object that was instantiated.
        ASSERT_EQ(e.itemInRange.get(), lying->findChild(std::string(item) + "Pickup"));
        if (!e.GetCurrentWeapon()) e.interactWithItem();  // the volume picks up only half the time
        runFor(0.3);
        ASSERT_NE(e.GetCurrentWeapon(), nullptr);
    }
};

TEST_F(EnemyWeaponTest, AnEnemyPicksUpAKnifeThrowsItAtTheClosePlayerAndItBreaks) {
    EnemyAI& thrower = spawn(-9.0f);
    EnemyAI& other = spawn(-14.0f);
    // Held as a Ref, which turns false when the object is destroyed; that is how the test later
    // sees that the knife has left the street.
    Ref<SceneObject> knife = world().instantiate("Knife", thrower.transform().position());
    frames(2);
    ASSERT_NE(thrower.itemInRange.get(), nullptr);
    if (!thrower.GetCurrentWeapon()) thrower.interactWithItem();
    EXPECT_TRUE(anim(thrower).isTriggerSet("PickUpRock")) << "the pickup's animation";
    runFor(0.3);

    fighters::Weapon* weapon = thrower.GetCurrentWeapon();
    ASSERT_NE(weapon, nullptr);
    EXPECT_FALSE(knife) << "taken from the street";
    EXPECT_TRUE(heard("PickUp@"));
    EXPECT_EQ(weapon->weaponName, "Knife");
    EXPECT_EQ(weapon->damageObject.inflictor.get(), &thrower.object());
    ASSERT_NE(thrower.PlayerWeapon.get(), nullptr);
    EXPECT_EQ(thrower.PlayerWeapon->parent(), thrower.weaponBone.get());
    EXPECT_EQ(weapon->handInstance.get(), thrower.PlayerWeapon.get());
    EXPECT_TRUE(thrower.Picked_Item);
    EXPECT_TRUE(thrower.Is_Equip);

    weapon->useSound = "swish";
    // Within throwing distance of the player, facing him.
    thrower.transform().setPosition({-3.0f, 0.0f, 0.0f});
    // Left has the value 1 and faces increasing x, so from x = -3 it looks towards the player at
    // 0.
    thrower.currentDirection = fighters::DIRECTION::Left;
    thrower.enableAI = true;
    other.enableAI = true;
    frames(1);
    EXPECT_FALSE(thrower.Is_Equip);
    EXPECT_TRUE(anim(thrower).isTriggerSet("Throw"));
    EXPECT_TRUE(heard("swish@"));
    // The single use is spent in the frame that starts the throw, before the hit is checked; the
    // weapon itself stays valid until it breaks.
    EXPECT_EQ(weapon->timesToUse, 0);
    EXPECT_FALSE(other.enableAI) << "everyone waits while a weapon flies";
    EXPECT_FALSE(thrower.enableAI);

    // The throw's hit frame.
    thrower.CheckForHit();
    EXPECT_EQ(hero().getComponent<ThrowTarget>()->taken,
              std::vector<const DamageObject*>{&weapon->damageObject})
        << "the weapon's own record reaches the player, from four units away";

    // The hand object and its position are saved now because both are out of reach after the
    // break, and the shards must appear close to where the hand was.
    Ref<SceneObject> hand = thrower.PlayerWeapon;
    const glm::vec3 handAt = hand->transform().position();
    runFor(0.65);  // the throw's duration, then the break
    EXPECT_FALSE(hand);
    EXPECT_EQ(thrower.GetCurrentWeapon(), nullptr);
    EXPECT_FALSE(thrower.Picked_Item);
    EXPECT_TRUE(heard("KnifeBreak@"));
    SceneObject* shards = world().find("WeaponShards");
    ASSERT_NE(shards, nullptr);
    EXPECT_LT(glm::length(shards->transform().position() - handAt), 0.5f);

    // Together with the 0.65 seconds above this makes 2.15 seconds since the throw, just past the
    // two-second wait.
    runFor(1.5);
    EXPECT_TRUE(other.enableAI) << "two seconds after the throw";
}

TEST_F(EnemyWeaponTest, AnArmedEnemyIgnoresFurtherItemsAndDropsOnlyAKnifeWhenKnockedDown) {
    EnemyAI& withKnife = spawn(-9.0f);
    pickUp(withKnife, "Knife");
    Ref<SceneObject> stone = world().instantiate("Stone", withKnife.transform().position());
    // Read before a frame has run with the stone in the world, so this is the value from before
    // the stone could be noticed.
    SceneObject* held = withKnife.itemInRange.get();
    frames(2);
    EXPECT_EQ(withKnife.itemInRange.get(), held) << "a stone at the feet of an armed enemy is not noticed";
    EXPECT_TRUE(stone);
    world().destroy(*stone);

    EnemyAI& withStone = spawn(-15.0f);
    pickUp(withStone, "Stone");
    EXPECT_EQ(withStone.GetCurrentWeapon()->weaponName, "Rock");

    // One point of damage out of 100 health, so both enemies are knocked down and neither dies.
    // The same record serves for both blows.
    DamageObject knockDown(1, &hero());
    knockDown.knockDown = true;
    knockDown.DefenceOverride = true;
    // Taken before the blows, so the test can still follow both hand objects whatever the enemies
    // do with their own references.
    Ref<SceneObject> knifeHand = withKnife.PlayerWeapon;
    Ref<SceneObject> stoneHand = withStone.PlayerWeapon;
    withKnife.Hit(knockDown);
    withStone.Hit(knockDown);
    EXPECT_EQ(knifeHand->parent(), nullptr) << "the knife falls free";
    EXPECT_NE(knifeHand->child(0).getComponent<PhysicsBody>(), nullptr);
    EXPECT_FALSE(withKnife.Picked_Item);
    EXPECT_EQ(stoneHand->parent(), withStone.weaponBone.get()) << "a stone stays in the hand";
    EXPECT_TRUE(withStone.Picked_Item);
    // Slightly more than the second after which a dropped knife is cleared away; the stone in the
    // hand must outlast it.
    runFor(1.1);
    EXPECT_FALSE(knifeHand);
    EXPECT_TRUE(stoneHand);
}

TEST_F(EnemyWeaponTest, TheOthersWaitTwoSecondsAfterAThrowWhateverBefallsTheThrowerMeanwhile) {
    struct Case {
        const char* what;
        int damage;  // a blow that only hurts, or one that kills
    };
    // Enemies have 100 health, so 1 leaves the thrower alive and 1000 kills it. Both ways of
    // interrupting the throw must leave the others' wait unchanged.
    for (const Case& c : {Case{"hit", 1}, Case{"killed", 1000}}) {
        SCOPED_TRACE(c.what);
        EnemyAI& thrower = spawn(-9.0f);
        EnemyAI& other = spawn(-14.0f);
        pickUp(thrower, "Knife");
        thrower.transform().setPosition({-3.0f, 0.0f, 0.0f});
        thrower.currentDirection = fighters::DIRECTION::Left;
        thrower.enableAI = true;
        other.enableAI = true;
        frames(1);
        ASSERT_FALSE(other.enableAI) << "the throw";
        runFor(0.5);
        DamageObject blow(c.damage, &hero());
        blow.DefenceOverride = true;
        thrower.Hit(blow);  // its scheduled calls are cancelled with the blow
        // 0.5 + 1.3 gives 1.8 seconds since the throw, still inside the wait; the further 0.3
        // below makes 2.1 and passes its end. The two checks thus pin the wait from both sides.
        runFor(1.3);
        EXPECT_FALSE(other.enableAI) << "still within the two seconds";
        runFor(0.3);
        EXPECT_TRUE(other.enableAI) << "two seconds after the throw";
        // The second case spawns at the same places, so both enemies are removed and given time to
        // vanish before the next round.
        world().destroy(thrower.object());
        world().destroy(other.object());
        runFor(0.1);
    }
}

TEST_F(EnemyWeaponTest, ADroppedKnifeFallsAsAKnifeAndIsClearedAwayEvenIfABlowLandsMeanwhile) {
    EnemyAI& withKnife = spawn(-9.0f);
    pickUp(withKnife, "Knife");
    DamageObject knockDown(1, &hero());
    knockDown.knockDown = true;
    knockDown.DefenceOverride = true;
    Ref<SceneObject> knifeHand = withKnife.PlayerWeapon;
    withKnife.Hit(knockDown);
    ASSERT_EQ(knifeHand->parent(), nullptr);
    const auto* hull = knifeHand->child(0).getComponent<ConvexCollider>();
    ASSERT_NE(hull, nullptr);
    const auto* model = knifeHand->child(0).getComponent<ShapeRenderer>();
    ASSERT_NE(model, nullptr);
    // Measured straight after the drop, before a frame lets the knife fall and turn. Extents are
    // half sizes, hence the doubling; the larger of x and z is taken because the blade's width may
    // lie along either horizontal axis.
    const Bounds bounds = hull->bounds();
    EXPECT_NEAR(2.0f * bounds.extents.y, model->size.y, 0.01f) << "the drawn blade, not a one-unit cube";
    EXPECT_NEAR(2.0f * std::max(bounds.extents.x, bounds.extents.z), model->size.x, 0.01f);
    runFor(0.5);
    DamageObject blow(1, &hero());
    blow.DefenceOverride = true;
    withKnife.Ready();  // up again and hit once more before the knife is cleared
    withKnife.Hit(blow);
    // The second blow lands 0.5 seconds after the drop and this ends at 1.1, so the clearing has
    // to survive a blow in the middle of its one-second delay.
    runFor(0.6);
    EXPECT_FALSE(knifeHand) << "a second after the drop";
}

}  // namespace
}  // namespace sb::test
