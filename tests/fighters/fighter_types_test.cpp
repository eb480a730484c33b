/*
 * Checks the data fighters share: facing directions, unit states and their lists, easing
 * functions, attack records and the hook that reports the end of an animation state. The first
 * tests work on plain values without a world. The others use the FighterTypes fixture, which
 * registers the component types before load() wraps an array of objects into a scene and loads it.
 * Small local components hold attacks, receive them or count Ready calls. Tests of faulty data ask
 * the resources for the scene or controller directly, so that they can read the collected errors.
 */
#include "game/fighters/fighter_types.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/animator.hpp"
#include "engine/core/log.hpp"
#include "engine/core/read_context.hpp"
#include "engine/core/scene_data.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/trace.hpp"
#include "engine/core/world.hpp"

#include "game/fighters/math_utilities.hpp"
#include "game/fighters/register_fighter_types.hpp"
#include "game/fighters/state_machine_functions.hpp"
#include "game/fighters/unit_state.hpp"

#include "tests/support/world_fixture.hpp"

namespace sb::test {
namespace {

using fighters::DamageObject;
using fighters::DIRECTION;
using fighters::IDamagable;
using fighters::MathUtilities;
using fighters::StateList;
using fighters::UNITSTATE;
using fighters::UnitState;
using enum fighters::UNITSTATE;

// An attacker whose attacks come from scene data.
class AttackHolder : public Component {
    REFLECT_TYPE(AttackHolder, Component)
  public:
    // The records live in this list and are used by reference, so a change made by a target stays
    // here for the next use.
    std::vector<DamageObject> attacks;
    // The string is the key under which scene data fills the list; the faulty-data test also
    // expects it in the error text.
    static void describe(TypeBuilder<AttackHolder>& t) { t.field("attacks", &AttackHolder::attacks); }
};

// A target that knocks down with every attack that reaches it, as an enemy may.
class KnockDownTarget : public Component, public IDamagable<DamageObject> {
    REFLECT_TYPE(KnockDownTarget, Component)
  public:
    // Attackers are kept by name, so the list stays readable after an attacker has been destroyed.
    std::vector<std::string> hitsBy;
    // The parameter is a non-const reference, so setting knockDown writes into the attacker's own
    // record and not into a copy.
    void Hit(DamageObject& d) override {
        d.knockDown = true;
        // An attack may have no inflictor, since scene data can leave it out; the null case is
        // recorded as "nobody".
        const SceneObject* by = d.inflictor.get();
        hitsBy.push_back(by ? by->name() : "nobody");
    }
    // Declares the interface to the type system, so that getInterface() can find this component
    // without knowing its class.
    static void describe(TypeBuilder<KnockDownTarget>& t) { t.implements<IDamagable<DamageObject>>(); }
};

class ReadyCounter : public Component {
    REFLECT_TYPE(ReadyCounter, Component)
  public:
    int readies = 0;
    void Ready() { ++readies; }
    // Ready is registered under its name, which lets the animation hook reach it without knowing
    // this class.
    static void describe(TypeBuilder<ReadyCounter>& t) { t.op("Ready", &ReadyCounter::Ready); }
};

class FighterTypes : public WorldTest {
  protected:
    // Scene data names components by string, so the types have to be registered before a test
    // calls load().
    void SetUp() override {
        fighters::registerFighterTypes();
        typeOf<AttackHolder>();
        typeOf<KnockDownTarget>();
        typeOf<ReadyCounter>();
        registerAnimTypes();
    }
    // Takes a JSON array of objects as text. Callers assert the result, because the lookups that
    // follow use the found objects without a null check.
    bool load(const std::string& objects) {
        world().resources().addSource("scenes/fight.json", R"({"objects": )" + objects + "}");
        return world().scenes().loadSceneNow("fight");
    }
};

TEST(Direction, FacingIsTheSignOfTheWorldXAxisAndTurnsByNegation) {
    struct Case {
        DIRECTION facing;
        int value;
        DIRECTION turned;
        // facingSign() returns the enum's number as a float and not a unit sign, so Up gives 2 and
        // Down gives -2.
        float sign;
    };
    const Case cases[] = {
        {DIRECTION::Right, -1, DIRECTION::Left, -1.0f},
        {DIRECTION::Left, 1, DIRECTION::Right, 1.0f},
        {DIRECTION::Up, 2, DIRECTION::Down, 2.0f},
        {DIRECTION::Down, -2, DIRECTION::Up, -2.0f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(static_cast<int>(c.facing), c.value) << enumName(c.facing);
        EXPECT_EQ(fighters::opposite(c.facing), c.turned) << enumName(c.facing);
        EXPECT_EQ(fighters::facingSign(c.facing), c.sign) << enumName(c.facing);
    }
    // Joystick right (screen right is decreasing world x) gives Right.
    EXPECT_EQ(fighters::facingFromSign(-0.4f, DIRECTION::Left), DIRECTION::Right);
    // Only the sign of the input matters: 3.0 gives Left, whose value is 1. The fallback passed in
    // differs from the expected result, so returning it by mistake would fail.
    EXPECT_EQ(fighters::facingFromSign(3.0f, DIRECTION::Right), DIRECTION::Left);
    // Zero has no direction, so the current facing passed as the second argument is kept.
    EXPECT_EQ(fighters::facingFromSign(0.0f, DIRECTION::Right), DIRECTION::Right);
}

TEST(UnitStates, NumbersAndNamesAreFixed) {
    // The numbers are stored and compared; the two grab-combo states differ only in case.
    EXPECT_EQ(static_cast<int>(IDLE), 0);
    EXPECT_EQ(static_cast<int>(DEFEND), 9);
    EXPECT_EQ(static_cast<int>(KNOCKDOWNGROUNDED), 15);
    EXPECT_EQ(static_cast<int>(GrabCombo), 22);
    EXPECT_EQ(static_cast<int>(GRABCOMBO), 23);
    EXPECT_EQ(static_cast<int>(SwordAttacks), 26);
    // The name table must run 0, 1, 2 and so on without a gap. A state inserted in the middle
    // shifts the later numbers and fails here or in the fixed values above.
    int expected = 0;
    for (const auto& [name, value] : EnumNames<UNITSTATE>::values) {
        EXPECT_EQ(static_cast<int>(value), expected++) << name;
    }
    // After the loop the counter equals the number of table entries, so the constant has to grow
    // together with the enumeration.
    EXPECT_EQ(expected, fighters::kUnitStateCount);
    EXPECT_EQ(enumName(GrabCombo), "GrabCombo");
    EXPECT_EQ(enumName(GRABCOMBO), "GRABCOMBO");
}

TEST(StateLists, EachFighterListHoldsExactlyItsStates) {
    namespace lists = fighters::state_lists;
    struct Case {
        const char* list;
        StateList states;
        // members() reports states by number whatever the order in which a list was built, so new
        // expectations must be written in ascending order too.
        std::vector<UNITSTATE> members;  // in numeric order
    };
    const Case cases[] = {
        {"player attack",
         lists::kPlayerAttackStates,
         {IDLE, WALK, RUN, JUMPING, PUNCH, KICK, DEFEND, GRAB, GrabCombo, GRABCOMBO, SwordAttacks}},
        {"player hitable",
         lists::kPlayerHitableStates,
         {IDLE, WALK, RUN, LAND, PUNCH, KICK, DEFEND, HIT, THROW, GROUNDPUNCH, GROUNDKICK, BaseBallBatAttack,
          SwordAttacks}},
        {"player defend", lists::kPlayerDefendStates, {IDLE, WALK, RUN, DEFEND}},
        {"player turn", lists::kPlayerTurnStates, {IDLE, WALK, RUN, JUMPING, LAND, JUMPKICK, DEFEND}},
        {"player movement", lists::kPlayerMovementStates, {IDLE, WALK, RUN, JUMPING, LAND, JUMPKICK, DEFEND}},
        {"enemy no movement",
         lists::kEnemyNoMovementStates,
         {ATTACK, DEFEND, HIT, DEATH, KNOCKDOWNGROUNDED, GROUNDHIT, STANDUP}},
        {"enemy hitable",
         lists::kEnemyHitableStates,
         {IDLE, WALK, PUNCH, KICK, ATTACK, DEFEND, HIT, STANDUP}},
        {"enemy defendable", lists::kEnemyDefendableStates, {IDLE, WALK, DEFEND}},
        {"active AI", lists::kActiveAIStates, {IDLE, WALK}},
    };
    // Whole lists are compared, so a state added by accident fails just as a missing one does.
    for (const Case& c : cases) EXPECT_EQ(c.states.members(), c.members) << c.list;

    // A state in none of the player's lists blocks attacking, turning, blocking and being hit alike.
    for (const StateList& list :
         {lists::kPlayerAttackStates, lists::kPlayerHitableStates, lists::kPlayerDefendStates,
          lists::kPlayerTurnStates, lists::kPlayerMovementStates})
        EXPECT_FALSE(list.contains(KNOCKDOWN));
}

TEST(StateLists, GrowOnAFirstFrameAndIgnoreUnknownStates) {
    // This is a copy; add() widens the local list and leaves the shared constant as it was.
    StateList hitable = fighters::state_lists::kPlayerHitableStates;
    ASSERT_FALSE(hitable.contains(JUMPING));
    hitable.add(fighters::state_lists::kPlayerJumpStates);  // not invulnerable during a jump
    EXPECT_TRUE(hitable.contains(JUMPING));
    EXPECT_TRUE(hitable.contains(JUMPKICK));
    // The hitable list has 13 states and the jump list brings two new ones, JUMPING and JUMPKICK,
    // which makes 15.
    EXPECT_EQ(hitable.members().size(), 15u);

    StateList defendable = fighters::state_lists::kEnemyDefendableStates;
    defendable.add(ATTACK);
    defendable.add(ATTACK);  // a second add changes nothing
    // ATTACK was added last but appears before DEFEND, because its number is lower.
    EXPECT_EQ(defendable.members(), (std::vector<UNITSTATE>{IDLE, WALK, ATTACK, DEFEND}));

    // A number outside the enumeration (from damaged data) is in no list and cannot be added.
    const auto unknown = static_cast<UNITSTATE>(40);
    StateList all;
    // Fills the list with 0 to 26, so a full list holds 27 states and the final count shows that
    // the unknown one added nothing.
    for (int n = 0; n < fighters::kUnitStateCount; ++n) all.add(static_cast<UNITSTATE>(n));
    all.add(unknown);
    EXPECT_FALSE(all.contains(unknown));
    // A negative number tests the lower bound, as 40 does the upper one.
    EXPECT_FALSE(all.contains(static_cast<UNITSTATE>(-1)));
    EXPECT_EQ(all.members().size(), 27u);
}

TEST(MathUtilities, EaseWithTheFactorClampedToZeroOne) {
    using Fn = float (*)(float, float, float);
    // With ends 10 and 20 the result is 10 + 10 * factor, so the factor can be read off the
    // expected value. For CoSinLerp at 0.25 it is 0.0625 * (3 - 0.5) = 0.15625, which gives
    // 11.5625.
    struct Case {
        const char* name;
        Fn ease;
        float value;
        float expected;  // between 10 and 20
    };
    const Case cases[] = {
        {"Sinerp", MathUtilities::Sinerp, 0.0f, 10.0f},
        {"Sinerp", MathUtilities::Sinerp, 1.0f / 3.0f, 15.0f},  // sin(π/6) = 0.5
        {"Sinerp", MathUtilities::Sinerp, 1.0f, 20.0f},
        {"Sinerp", MathUtilities::Sinerp, 2.0f, 10.0f},  // sin(π) = 0: the value itself is not clamped
        {"Sinerp", MathUtilities::Sinerp, -1.0f, 10.0f},
        {"Coserp", MathUtilities::Coserp, 0.0f, 10.0f},
        {"Coserp", MathUtilities::Coserp, 2.0f / 3.0f, 15.0f},  // 1 − cos(π/3) = 0.5
        {"Coserp", MathUtilities::Coserp, 1.0f, 20.0f},
        {"Coserp", MathUtilities::Coserp, 2.0f, 20.0f},  // 1 − cos(π) = 2, clamped
        {"CoSinLerp", MathUtilities::CoSinLerp, 0.25f, 11.5625f},
        {"CoSinLerp", MathUtilities::CoSinLerp, 0.5f, 15.0f},
        {"CoSinLerp", MathUtilities::CoSinLerp, 1.0f, 20.0f},
        {"CoSinLerp", MathUtilities::CoSinLerp, 2.0f, 10.0f},   // 4·(3 − 4) = −4, clamped
        {"CoSinLerp", MathUtilities::CoSinLerp, -0.5f, 20.0f},  // 0.25·(3 + 1) = 1: the end, from below 0
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.ease(10.0f, 20.0f, c.value), c.expected, 1e-4f) << c.name << " " << c.value;
    EXPECT_NEAR(MathUtilities::Sinerp(5.0f, -5.0f, 1.0f), -5.0f, 1e-5f);  // easing runs downwards too
}

TEST_F(FighterTypes, AttacksReadFromSceneDataKeepTheirDefaults) {
    ASSERT_TRUE(load(R"([
        {"id": "hero", "name": "Hero", "components": [{"type": "AttackHolder", "attacks": [
            {"animTrigger": "Punch1", "damage": 3, "CollSize": 1.2, "collDistance": 0.8, "collHeight": 1.1,
             "hitSFX": "PunchHit", "inflictor": "hero"},
            {"animTrigger": "", "knockDown": true, "DefenceOverride": true, "slowMotionEffect": true}
        ]}]}
    ])"));
    auto* holder = world().find("Hero")->getComponent<AttackHolder>();
    ASSERT_EQ(holder->attacks.size(), 2u);
    const DamageObject& punch = holder->attacks[0];
    EXPECT_EQ(punch.animTrigger, "Punch1");
    EXPECT_EQ(punch.damage, 3);
    EXPECT_FLOAT_EQ(punch.CollSize, 1.2f);
    EXPECT_EQ(punch.hitSFX, "PunchHit");
    EXPECT_EQ(punch.inflictor.get(), world().find("Hero"));
    // An empty animTrigger is what marks an empty slot here: the second record sets three flags
    // and still counts as empty.
    EXPECT_FALSE(punch.isEmptySlot());
    // Fields the data leaves out keep the record's defaults.
    EXPECT_FLOAT_EQ(punch.duration, 1.0f);
    EXPECT_FLOAT_EQ(punch.comboResetTime, 0.5f);
    EXPECT_FLOAT_EQ(punch.animationSpeed, 1.0f);
    EXPECT_FALSE(punch.knockDown);
    const DamageObject& empty = holder->attacks[1];
    EXPECT_TRUE(empty.isEmptySlot());
    EXPECT_EQ(empty.damage, 0);
    // Being an empty slot does not stop the other fields from being read.
    EXPECT_TRUE(empty.knockDown && empty.DefenceOverride && empty.slowMotionEffect);
    EXPECT_EQ(empty.inflictor.get(), nullptr);

    // Building a record in code gives the same defaults as reading one, but leaves animTrigger
    // empty, so code that needs a real attack has to set it afterwards.
    const DamageObject made(7, world().find("Hero"));
    EXPECT_EQ(made.damage, 7);
    EXPECT_EQ(made.inflictor.get(), world().find("Hero"));
    EXPECT_FLOAT_EQ(made.duration, 1.0f);
    EXPECT_TRUE(made.animTrigger.empty());
}

TEST_F(FighterTypes, FaultyAttackRecordsFailTheLoadWithTheirPlace) {
    struct Case {
        const char* attack;
        const char* expected;
    };
    // One case each for a misspelled field, a value of the wrong type and a reference to an id
    // that no object has.
    const Case cases[] = {
        {R"({"animTrigger": "Kick1", "damadge": 2})", "DamageObject has no field \"damadge\""},
        {R"({"damage": "lots"})", "expected"},
        {R"({"inflictor": "nobody"})", "nobody"},
    };
    for (const Case& c : cases) {
        // Each pass puts new text under the same scene name, and the error list is created anew,
        // so the messages of one case cannot satisfy the next.
        world().resources().addSource(
            "scenes/bad.json",
            std::string(
                R"({"objects": [{"name": "Hero", "components": [{"type": "AttackHolder", "attacks": [)") +
                c.attack + "]}]}]}");
        std::vector<LoadError> errors;
        EXPECT_EQ(world().resources().load<SceneDef>("bad", errors), nullptr) << c.attack;
        ASSERT_FALSE(errors.empty()) << c.attack;
        EXPECT_NE(errors.front().text().find(c.expected), std::string::npos) << errors.front().text();
        // The message must also name the list, so that whoever edits the scene can find the faulty
        // record.
        EXPECT_NE(errors.front().text().find("attacks"), std::string::npos) << errors.front().text();
    }
}

TEST_F(FighterTypes, ATargetChangesTheSharedAttackForEveryLaterUse) {
    ASSERT_TRUE(load(R"([
        {"id": "hero", "name": "Hero", "components": [{"type": "AttackHolder", "attacks": [
            {"animTrigger": "Kick3", "damage": 4, "inflictor": "hero"}]}]},
        {"name": "Thug A", "components": [{"type": "KnockDownTarget"}]},
        {"name": "Thug B", "components": [{"type": "KnockDownTarget"}]},
        {"name": "Lamp"}
    ])"));
    // Binds to the element inside the component's list. With a copy, the check for knockDown on
    // the attacker's record would prove nothing.
    DamageObject& kick = world().find("Hero")->getComponent<AttackHolder>()->attacks[0];
    int reached = 0;
    // The lamp stands between the two targets, so a miss must be skipped without ending the round.
    for (const char* name : {"Thug A", "Lamp", "Thug B"}) {
        if (auto* target = world().find(name)->getInterface<IDamagable<DamageObject>>()) {
            target->Hit(kick);
            ++reached;
        }
    }
    EXPECT_EQ(reached, 2);        // the lamp is not damageable
    EXPECT_TRUE(kick.knockDown);  // the attacker's own record carries the first target's change
    EXPECT_EQ(world().find("Thug B")->getComponent<KnockDownTarget>()->hitsBy,
              std::vector<std::string>{"Hero"});

    // A held attack reads null once its owner is gone, instead of pointing into a freed list.
    auto* holder = world().find("Hero")->getComponent<AttackHolder>();
    // An AttackRef takes the component that owns the list along with the attack, and through that
    // owner it can tell when the record is gone.
    const fighters::AttackRef held(kick, *holder);
    EXPECT_EQ(held.get(), &kick);
    // Two refs made separately from the same record and owner compare equal.
    EXPECT_EQ(held, fighters::AttackRef(holder->attacks[0], *holder));
    world().destroy(*world().find("Hero"));
    // From here on kick and holder refer to destroyed data; only held may still be asked.
    frames(1);
    EXPECT_FALSE(held);
}

TEST_F(FighterTypes, PlayerStateComesFromSceneDataByNameOrNumber) {
    // Objects are referenced by id ("grab") in the data, while the test looks them up by name
    // ("GrabPoint").
    ASSERT_TRUE(load(R"([
        {"id": "grab", "name": "GrabPoint"},
        {"name": "Hero", "components": [{"type": "UnitState", "currentState": "KNOCKDOWN",
                                         "point_for_Grab": "grab", "points_For_enemy": ["grab", "grab"]}]},
        {"name": "Rival", "components": [{"type": "UnitState", "currentState": 23}]},
        {"name": "Fresh", "components": [{"type": "UnitState"}]}
    ])"));
    const auto* hero = world().find("Hero")->getComponent<UnitState>();
    EXPECT_EQ(hero->currentState, KNOCKDOWN);
    EXPECT_EQ(hero->point_for_Grab.get(), world().find("GrabPoint"));
    // The same id given twice yields two entries; duplicates are kept.
    EXPECT_EQ(hero->points_For_enemy.size(), 2u);
    // The number 23 selects GRABCOMBO, not GrabCombo, which is 22. This is why the enumeration's
    // numbers must not move.
    EXPECT_EQ(world().find("Rival")->getComponent<UnitState>()->currentState, GRABCOMBO);
    EXPECT_EQ(world().find("Fresh")->getComponent<UnitState>()->currentState, IDLE);

    world().resources().addSource("scenes/bad.json", R"({"objects": [{"name": "Hero", "components": [
        {"type": "UnitState", "currentState": "FLYING"}]}]})");
    std::vector<LoadError> errors;
    EXPECT_EQ(world().resources().load<SceneDef>("bad", errors), nullptr);
    ASSERT_FALSE(errors.empty());
    // The error lists the accepted names from the start of the enumeration, so a wrong state name
    // can be corrected from the message alone.
    EXPECT_NE(errors.front().text().find("expected one of IDLE, WALK"), std::string::npos)
        << errors.front().text();
}

TEST_F(FighterTypes, ThePlayersStateChangesGoToTheTraceOncePerFrame) {
    std::vector<std::string> states;
    // The sink receives trace lines of other kinds too, so only "state" lines are collected.
    Trace::setSink([&](const nlohmann::json& line) {
        if (line["kind"] == "state")
            states.push_back(line["object"].get<std::string>() + " " + line["name"].get<std::string>());
    });
    ASSERT_TRUE(load(R"([{"name": "Hero", "components": [{"type": "UnitState"}]}])"));
    auto* state = world().find("Hero")->getComponent<UnitState>();
    // A frame passes with the starting IDLE, and the expected list shows no line for it: only
    // later changes are traced.
    frames(1);
    state->currentState = PUNCH;  // written directly, as the fighting components do
    frames(1);
    // Setting the state it already has must not produce a second PUNCH line.
    state->SetState(PUNCH);
    frames(1);
    state->SetState(KICK);
    state->SetState(HIT);  // within one frame only the last state shows
    frames(1);
    // Closing the trace releases the sink, which refers to the local vector, before the result is
    // compared.
    Trace::close();
    EXPECT_EQ(states, (std::vector<std::string>{"Hero PUNCH", "Hero HIT"}));
}

TEST_F(FighterTypes, LeavingANotifyingAnimationStateSendsReady) {
    world().resources().addSource("anim/t/stand.clip.json", R"({"length": 1.0, "loop": true})");
    world().resources().addSource("anim/t/jab.clip.json", R"({"length": 0.3})");
    // Punch and Block share the clip and the exit rule; only the flag on their behaviour differs,
    // so it alone can explain a different count.
    world().resources().addSource("anim/t/fighter.controller.json", R"({
        "parameters": {"Punch": "trigger", "Block": "trigger"},
        "default": "Idle",
        "states": [
            {"name": "Idle", "clip": "t/stand"},
            {"name": "Punch", "clip": "t/jab",
             "behaviours": [{"type": "StateMachineFunctions", "NotifyAnimatorOnFinish": true}]},
            {"name": "Block", "clip": "t/jab", "behaviours": [{"type": "StateMachineFunctions"}]}
        ],
        "transitions": [
            {"from": "Idle", "to": "Punch", "when": [{"trigger": "Punch"}]},
            {"from": "Idle", "to": "Block", "when": [{"trigger": "Block"}]},
            {"from": "Punch", "to": "Idle", "exitTime": 1.0},
            {"from": "Block", "to": "Idle", "exitTime": 1.0}
        ]
    })");
    ASSERT_TRUE(load(R"([
        {"name": "Model", "components": [{"type": "Animator", "controller": "t/fighter"}, {"type": "ReadyCounter"}]},
        {"name": "Prop", "components": [{"type": "Animator", "controller": "t/fighter"}]}
    ])"));
    auto* model = world().find("Model")->getComponent<Animator>();
    auto* readies = world().find("Model")->getComponent<ReadyCounter>();
    frames(1);
    // Capturing starts after loading, so the final check covers just the lines logged while the
    // states play.
    LogCapture log;
    model->setTrigger("Punch");
    // Three frames are enough to enter Punch but well short of the 0.3 second clip, so the state
    // is still running when the counter is read.
    frames(3);
    ASSERT_EQ(model->currentStateName(), "Punch");
    EXPECT_EQ(readies->readies, 0);  // only leaving the state tells
    // 0.4 seconds outlast the clip, so exitTime 1.0 is reached and the state is left exactly once.
    runFor(0.4);
    EXPECT_EQ(model->currentStateName(), "Idle");
    EXPECT_EQ(readies->readies, 1);

    model->setTrigger("Block");  // a state whose flag is off says nothing
    runFor(0.5);
    EXPECT_EQ(readies->readies, 1);

    world().find("Prop")->getComponent<Animator>()->setTrigger("Punch");  // no receiver, none required
    runFor(0.5);
    // The prop has an Animator but no component with Ready, and sending to it must not log
    // anything.
    EXPECT_TRUE(log.lines().empty());
}

// A misspelled flag stops the whole controller from loading; if it were ignored, Ready would
// silently never be sent.
TEST_F(FighterTypes, AnUnknownFieldOfTheAnimationHookFailsTheControllerLoad) {
    // The clip is supplied so that the wrong field name is what makes the load fail, not a missing
    // resource.
    world().resources().addSource("anim/t/jab.clip.json", R"({"length": 0.3})");
    world().resources().addSource("anim/t/bad.controller.json", R"({"parameters": {}, "default": "Jab",
        "states": [{"name": "Jab", "clip": "t/jab",
                    "behaviours": [{"type": "StateMachineFunctions", "NotifyOnFinish": true}]}]})");
    std::vector<LoadError> errors;
    EXPECT_EQ(world().resources().load<AnimController>("t/bad", errors), nullptr);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().text().find("StateMachineFunctions has no field \"NotifyOnFinish\""),
              std::string::npos)
        << errors.front().text();
}

}  // namespace
}  // namespace sb::test
