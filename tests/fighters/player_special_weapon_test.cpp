// The player's side of weapons and items: the level kind's hand-held weapons, using the gun and its
// wear, and picking up what stands in range.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/animator.hpp"
#include "engine/core/scene_object.hpp"

#include "game/fighters/player_combat.hpp"
#include "game/fighters/weapon.hpp"

#include "tests/fighters/player_fight_fixture.hpp"
#include "tests/support/scene_search.hpp"

namespace sb::test {
namespace {

using fighters::DEGENERATETYPE;
using fighters::Level_Type;
using fighters::UNITSTATE;

// Whatever "OnPickup" reaches: remembers who picked it up.
class PickupProbe : public Component {
    REFLECT_TYPE(PickupProbe, Component)
  public:
    // A call adds an entry instead of overwriting, so comparing the list with one hero also proves
    // that the pickup happened just once.
    std::vector<SceneObject*> pickers;
    static void describe(TypeBuilder<PickupProbe>& t) { t.op("OnPickup", &PickupProbe::OnPickup); }
    void OnPickup(SceneObject* picker) { pickers.push_back(picker); }
};

// The gun levels' controller: the fighter's parameters and the shot.
inline constexpr const char* kGunController = R"({
    "parameters": {"isGrounded": "bool", "Run": "bool", "Defend": "bool", "JumpKickActive": "bool",
                   "JumpInProgress": "bool", "Falling": "bool", "Death": "bool", "MovementSpeed": "float",
                   "Shoot": "trigger", "Punch1": "trigger", "Pickup": "trigger"},
    "default": "Aim",
    "states": [{"name": "Aim", "clip": "test/stand"}]
})";

// The fight street's player given a gun, a hand bone, and the hand-held objects of the other kinds.
std::string armedStreet() {
    // The scene is edited as text, so each search string must stand in kFightStreet exactly as
    // written here; when find() misses, replace() gets npos and throws std::out_of_range.
    std::string scene = kFightStreet;
    const std::string combat = R"({"type": "PlayerCombat", )";
    // The matched opening is put back first and the new fields follow it with a trailing comma, so
    // the component's original fields continue as valid JSON.
    scene.replace(scene.find(combat), combat.size(),
                  combat + R"("weaponBone": "hand", "GunAnimator": "test/gun", "GunInHand": "holster",
        "SwordInHand": "sword", "SwordsInHands": ["sword2", "sword3"], "BaseBallBatInHand": "bat",
        "Gun": {"weaponName": "Gun", "playerHandPrefab": "Pistol", "WeaponEndState": "PistolBits",
                "timesToUse": 1, "useSound": "bang", "breakSound": "crack",
                "damageObject": {"animTrigger": "Shoot", "damage": 2, "duration": 0.4, "CollSize": 1,
                                 "collDistance": 1, "collHeight": 1}}, )");
    const std::string model = R"({"name": "Model", "components")";
    // Gives the model the id that weaponBone names, which makes the model itself the hand bone.
    scene.replace(scene.find(model), model.size(), R"({"name": "Model", "id": "hand", "components")");
    const std::string last = R"({"name": "Attacker", "position": [-1.5, 0, 0]})";
    // These objects start inactive, so a later shown() that is true proves that the level switch
    // turned them on.
    scene.replace(scene.find(last), last.size(),
                  last + R"(, {"name": "Holster", "id": "holster", "active": false},
        {"name": "Sword", "id": "sword", "active": false}, {"name": "Sword2", "id": "sword2", "active": false},
        {"name": "Sword3", "id": "sword3", "active": false}, {"name": "Bat", "id": "bat", "active": false})");
    return scene;
}

class PlayerWeaponTest : public PlayerFightTest {
  protected:
    // The base fixture comes first. The probe type and the templates are registered before any
    // test switches level, breaks the gun or instantiates a template naming PickupProbe.
    void SetUp() override {
        PlayerFightTest::SetUp();
        typeOf<PickupProbe>();
        world().resources().addSource("anim/test/gun.controller.json", kGunController);
        world().resources().addSource("templates/Pistol.json", R"({"name": "Pistol"})");
        world().resources().addSource("templates/PistolBits.json", R"({"name": "PistolBits"})");
        load(armedStreet());
    }

    // A reference to the player's own Gun field, so a test can change its wear before switching
    // level, and a pointer comparison shows that the current weapon is this object and not a copy.
    fighters::Weapon& gun() { return combat().Gun; }
    size_t shownNamed(const char* name) { return countShownByName(world(), name); }
    // An empty reference counts as not shown, so an EXPECT_FALSE on it also passes for a field
    // that was not filled.
    static bool shown(const Ref<SceneObject>& o) { return o && o->activeSelf(); }
};

// Switching level does the whole setup: it makes Gun current, names the hero as the inflictor of
// its damage, swaps the animator controller, shows the holster object and creates the Pistol
// prefab.
TEST_F(PlayerWeaponTest, AGunLevelPutsTheGunInTheHandAndGivesTheModelTheGunController) {
    combat().Switch_COntrols(Level_Type::Shooting);
    EXPECT_EQ(combat().GetCurrentWeapon(), &gun());
    EXPECT_EQ(gun().damageObject.inflictor.get(), &hero());
    EXPECT_EQ(anim().controller.name(), "test/gun");
    EXPECT_TRUE(shown(combat().GunInHand));
    SceneObject* pistol = gun().handInstance.get();
    ASSERT_NE(pistol, nullptr);
    EXPECT_EQ(pistol->parent(), &model()) << "created under the weapon bone";
    EXPECT_FALSE(shown(combat().SwordInHand));
}

// The sword and the bat are plain scene objects turned on by the switch. No weapon becomes current
// and no hand prefab is created for them.
TEST_F(PlayerWeaponTest, SwordAndBatLevelsOnlyShowTheirHandHeldObjects) {
    combat().Switch_COntrols(Level_Type::Sword);
    EXPECT_TRUE(shown(combat().SwordInHand));
    ASSERT_EQ(combat().SwordsInHands.size(), 2u);
    EXPECT_TRUE(shown(combat().SwordsInHands[0]) && shown(combat().SwordsInHands[1]));
    EXPECT_FALSE(shown(combat().BaseBallBatInHand));
    combat().Switch_COntrols(Level_Type::BaseBallBat);
    EXPECT_TRUE(shown(combat().BaseBallBatInHand));
    EXPECT_EQ(combat().GetCurrentWeapon(), nullptr) << "only the gun is a weapon";
    EXPECT_EQ(shownNamed("Pistol"), 0u);
}

// Wear and breaking happen at different moments. Firing takes timesToUse from 1 to 0 at once, but
// the pistol stays until the 0.4 s attack ends: 0.3 s is still inside it, and 0.3 + 0.15 = 0.45 s
// is past it.
TEST_F(PlayerWeaponTest, AGunWornByUseBreaksAtTheEndOfItsLastShotAndPunchesAreFistsAgain) {
    combat().Switch_COntrols(Level_Type::Shooting);
    tap(fighters::InputAction::Fire);
    EXPECT_EQ(state(), UNITSTATE::USEWEAPON);
    EXPECT_EQ(combat().lastAttackInput, fighters::InputAction::WeaponAttack);
    EXPECT_TRUE(anim().isTriggerSet("Shoot"));
    EXPECT_EQ(gun().timesToUse, 0);
    EXPECT_EQ(sounds(), std::vector<std::string>{"bang@"});
    runFor(0.3);
    EXPECT_EQ(shownNamed("Pistol"), 1u) << "still in the hand while the shot plays";

    runFor(0.15);
    EXPECT_EQ(state(), UNITSTATE::IDLE);
    EXPECT_EQ(combat().GetCurrentWeapon(), nullptr);
    // The weapon is already let go at this point; the scene objects are counted a frame later,
    // when the pistol has gone and its end-state prefab has appeared.
    frames(1);
    EXPECT_EQ(shownNamed("Pistol"), 0u);
    EXPECT_EQ(shownNamed("PistolBits"), 1u);
    EXPECT_EQ(sounds(), (std::vector<std::string>{"bang@", "crack@"}));
}

// With DEGENERATEONHIT a swing costs a use when its hit frame lands: two hitting swings take 3 to
// 2 and then to 1. With one use left, the hit sound becomes the break sound, so the last blow
// itself sounds like breaking.
TEST_F(PlayerWeaponTest, AWeaponWornByHitsCountsTheSwingsThatHitAndItsLastSwingSoundsLikeBreaking) {
    gun().degenerateType = DEGENERATETYPE::DEGENERATEONHIT;
    gun().timesToUse = 3;
    combat().Switch_COntrols(Level_Type::Shooting);
    for (int swing = 0; swing < 2; ++swing) {
        tap(fighters::InputAction::Punch);  // an armed punch uses the weapon
        ASSERT_EQ(state(), UNITSTATE::USEWEAPON);
        hitFrame();
        // Outlasts the 0.4 s attack, so the next punch starts from a finished one; otherwise the
        // state check at the top of the loop could be reading the previous swing.
        runFor(0.45);
    }
    EXPECT_EQ(gun().timesToUse, 1);
    EXPECT_EQ(gun().damageObject.hitSFX, "crack");
    EXPECT_EQ(targetHits().size(), 2u);

    // No hit frame is sent for this swing, yet the weapon still goes once the swing is over.
    tap(fighters::InputAction::Punch);
    runFor(0.45);
    EXPECT_EQ(combat().GetCurrentWeapon(), nullptr) << "the last allowed swing breaks it, hit or not";
    EXPECT_EQ(std::count(sounds().begin(), sounds().end(), "crack@"), 0)
        << "a weapon worn by hits breaks without the use sound's break";
}

// The street is loaded without a level switch, so no weapon is current; the button must neither
// change the state nor record an attack.
TEST_F(PlayerWeaponTest, FireWithoutAWeaponDoesNothing) {
    tap(fighters::InputAction::Fire);
    EXPECT_EQ(state(), UNITSTATE::IDLE);
    EXPECT_EQ(combat().lastAttack.get(), nullptr);
}

TEST_F(PlayerWeaponTest, APunchAtAnItemInRangePicksItUpAndOnlyTheItemInRangeIsLeftOutOfRange) {
    world().resources().addSource("templates/Thing.json",
                                  R"({"name": "Thing", "components": [{"type": "PickupProbe"}]})");
    // The things carry nothing but the probe, so range is set by the direct calls below and not
    // worked out from these positions.
    SceneObject* thing = world().instantiate("Thing", {-0.5f, 0.0f, 0.0f});
    SceneObject* other = world().instantiate("Thing", {-3.0f, 0.0f, 0.0f});
    combat().ItemInRange(thing);
    // Leaving range clears the stored item only if it is the same object, so a report about
    // another thing must not drop the one that can be picked up.
    combat().ItemOutOfRange(other);
    EXPECT_EQ(combat().itemInRange.get(), thing);

    tap(fighters::InputAction::Punch);
    EXPECT_EQ(state(), UNITSTATE::PICKUPITEM);
    EXPECT_TRUE(targetHits().empty()) << "picking up instead of punching";
    // The item gets its event partway through the pickup: it has been told by 0.25 s, and the
    // state is back to idle by 0.35 s.
    runFor(0.25);
    EXPECT_EQ(thing->getComponent<PickupProbe>()->pickers, std::vector<SceneObject*>{&hero()});
    runFor(0.1);
    EXPECT_EQ(state(), UNITSTATE::IDLE);

    // The probe only records the pickup and leaves the thing in the world, so its range has to be
    // ended by hand before a punch is a punch again.
    combat().ItemOutOfRange(thing);
    EXPECT_EQ(combat().itemInRange.get(), nullptr);
    tap(fighters::InputAction::Punch);
    EXPECT_EQ(state(), UNITSTATE::PUNCH);
}

}  // namespace
}  // namespace sb::test
