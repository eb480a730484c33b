// The fighters' content: the player and enemy controllers define every parameter the fighting code
// sets and behave the way that code relies on (attacks and reactions start from any state and end
// back in Idle, a dead fighter stays down, an enemy's per-frame "Idle" neither cuts an attack short nor
// drops a grab), and every fighter template loads, stands on a street, and names only triggers its
// controller has, with records that last as long as the clips they play.
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/anim_controller.hpp"
#include "engine/anim/animator.hpp"
#include "engine/anim/event_binding.hpp"
#include "engine/core/layers.hpp"
#include "engine/core/log.hpp"
#include "engine/core/names.hpp"
#include "engine/core/reflection.hpp"
#include "engine/core/scene_data.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/shape_palette.hpp"

#include "game/fighters/enemy_ai.hpp"
#include "game/fighters/health_system.hpp"
#include "game/fighters/input_manager.hpp"
#include "game/names/tags.hpp"
#include "game/register_game_types.hpp"

#include "tests/support/world_fixture.hpp"

namespace sb::test {
namespace {

// Tests the fighters' controllers and templates in three stages. First an Animator is driven
// alone: model() builds an object with a controller and an event sink, and advance() steps it
// while the test sets parameters and reads the state name. Then the templates are read as raw
// JSON, to collect attack records and sound names, and created as live objects, to check their
// parts, footing and colours. Last, Duel sets a player and an enemy on the street and lets them
// fight. Types must be registered before a controller or template loads; the fixtures do this in
// their constructors.
constexpr const char* kPlayerController = "player/fighter";
constexpr const char* kEnemyController = "enemy/thug";

// The kind matters as much as the name: "Defend" and "Death" are flags on the player's controller
// but triggers on the enemy's.
struct ParamUse {
    const char* name;
    AnimParamKind kind;
};

// What the player's movement, combat, special moves and weapon use set on the controller, besides the
// triggers of the attack records (checked per template below).
constexpr ParamUse kPlayerParams[] = {
    {"isGrounded", AnimParamKind::Bool},
    {"Falling", AnimParamKind::Bool},
    {"Run", AnimParamKind::Bool},
    {"JumpInProgress", AnimParamKind::Bool},
    {"JumpKickActive", AnimParamKind::Bool},
    {"Defend", AnimParamKind::Bool},
    {"Death", AnimParamKind::Bool},
    {"MovementSpeed", AnimParamKind::Float},
    {"JumpUp", AnimParamKind::Trigger},
    {"Hit1", AnimParamKind::Trigger},
    {"Hit2", AnimParamKind::Trigger},
    {"KnockDown_Up", AnimParamKind::Trigger},
    {"KnockDown_Down", AnimParamKind::Trigger},
    {"KnockDown_End", AnimParamKind::Trigger},
    {"StandUp", AnimParamKind::Trigger},
    {"idle_tovo", AnimParamKind::Trigger},
    {"Pickup", AnimParamKind::Trigger},
    {"GrabCombo", AnimParamKind::Trigger},
    {"GRABCOMBOGRAB", AnimParamKind::Trigger},
    {"GRABCOMBOHIT1", AnimParamKind::Trigger},
    {"GRABCOMBOHIT2", AnimParamKind::Trigger},
    {"GRABCOMBOHIT3KNOCK", AnimParamKind::Trigger},
    {"MAGICKICK", AnimParamKind::Trigger},
};

// What the enemy's actions, AI, the player's grabs and the scripted scenes set on an enemy.
constexpr ParamUse kEnemyParams[] = {
    {"Idle", AnimParamKind::Trigger},
    {"idle", AnimParamKind::Trigger},
    {"IDLE_TOVO_ENEMY", AnimParamKind::Trigger},
    {"Grabed", AnimParamKind::Trigger},
    {"GRABHIT", AnimParamKind::Trigger},
    {"Defend", AnimParamKind::Trigger},
    {"Hit1", AnimParamKind::Trigger},
    {"Hit2", AnimParamKind::Trigger},
    {"KnockDown_Up", AnimParamKind::Trigger},
    {"KnockDown_Down", AnimParamKind::Trigger},
    {"KnockDown_End", AnimParamKind::Trigger},
    {"StandUp", AnimParamKind::Trigger},
    {"GroundHit", AnimParamKind::Trigger},
    {"Death", AnimParamKind::Trigger},
    {"Move_Wall", AnimParamKind::Trigger},
    {"PickUpRock", AnimParamKind::Trigger},
    {"isDead", AnimParamKind::Bool},
    {"MovementSpeed", AnimParamKind::Float},
};

// A pointer and a count, because the two parameter tables differ in length and are walked by one
// loop.
struct ControllerCase {
    const char* controller;
    const ParamUse* params;
    size_t count;
};

TEST(FighterControllers, DefineEveryParameterTheCodeSets) {
    registerGameTypes();
    World world;
    const ControllerCase cases[] = {
        {kPlayerController, kPlayerParams, std::size(kPlayerParams)},
        {kEnemyController, kEnemyParams, std::size(kEnemyParams)},
    };
    for (const ControllerCase& c : cases) {
        std::vector<LoadError> errors;
        auto controller = world.resources().load<AnimController>(c.controller, errors);
        ASSERT_TRUE(controller) << c.controller << ": " << (errors.empty() ? "" : errors.front().text());
        for (size_t i = 0; i < c.count; ++i) {
            const ParamUse& use = c.params[i];
            const int index = controller->paramIndex(use.name);
            // A missing name gives a negative index, so the test must stop here, before the index
            // is cast to size_t and used on params.
            ASSERT_GE(index, 0) << c.controller << " lacks \"" << use.name << "\"";
            EXPECT_EQ(controller->params[static_cast<size_t>(index)].kind, use.kind)
                << c.controller << ": \"" << use.name << "\" is a "
                << animParamKindName(controller->params[static_cast<size_t>(index)].kind);
        }
    }
}

// Takes every event the fighters' clips send, so the controllers run without the fighting code.
class ClipEventSink : public Component {
    REFLECT_TYPE(ClipEventSink, Component)
  public:
    // Binds the event names to three empty methods, chosen by the argument the event carries:
    // none, a string or a number. An event that a new clip sends needs its name in the matching
    // list.
    static void describe(TypeBuilder<ClipEventSink>& t);
    void plain() {}
    void named(const std::string&) {}
    void amount(float) {}
};

void ClipEventSink::describe(TypeBuilder<ClipEventSink>& t) {
    for (const char* op : {"Ready", "Check4Hit", "ShowHitEffect", "ShowDefendEffect", "ShowDustEffectLand",
                           "ShowDustEffectJump", "Set_Enemy_Pose_For_Magic_Kick", "Reset_After_Magic_Kick",
                           "Allow_Attack", "Enable_Cameras", "Disable_Cameras", "OFF_ScondCamera",
                           "SpawnSlashOnSword", "HideShoulder_BaseBallBat", "ShowShoulder_BaseBallBat"})
        t.op(op, &ClipEventSink::plain);
    for (const char* op : {"PlaySFX", "SpawnProjectile"}) t.op(op, &ClipEventSink::named);
    for (const char* op : {"AddForce", "CamShake"}) t.op(op, &ClipEventSink::amount);
}

// A model object driven by one of the fighters' controllers, advanced frame by frame.
class FighterAnimation : public WorldTest {
  protected:
    FighterAnimation() { registerGameTypes(); }

    // Each call makes a new object, so a case starts from the controller's first state with no
    // trigger left over from the case before. The sink goes on the same object as the Animator to
    // receive its clips' events. The world owns both, and the returned reference lasts as long as
    // the object.
    Animator& model(const char* controller) {
        SceneObject& o = world().createObject("Model");
        o.addComponent(typeOf<ClipEventSink>());
        auto& a = *static_cast<Animator*>(&o.addComponent(typeOf<Animator>()));
        a.setController(
            Asset<AnimController>(controller, world().resources().load<AnimController>(controller)));
        return a;
    }
    // Steps this one animator by whole frames; the rest of the world stands still. eachFrame runs
    // before the step, so a trigger it sets is seen by that same step. The small tolerance keeps
    // rounding from adding a frame: for seconds = kFrame the loop runs once, as the second t is no
    // longer below the limit. A time that is not a whole number of frames is rounded up.
    void advance(Animator& a, double seconds, const std::function<void()>& eachFrame = {}) {
        for (double t = 0.0; t < seconds - 1e-9; t += kFrame) {
            if (eachFrame) eachFrame();
            a.advance(static_cast<float>(kFrame));
        }
    }
    // Gives the clip of the state the animator is in now, so it has to be read before the state
    // changes. Without a clip it is 0.
    static float clipLength(const Animator& a) { return a.currentClip() ? a.currentClip()->length : 0.0f; }
};

struct OneShotCase {
    const char* controller;
    const char* trigger;
    const char* state;
};

// Each row is taken through the same path: Walk, the move, the move restarted, then Idle. That one
// path covers leaving a looping state, consuming the trigger, interrupting the move by itself and
// returning when the clip ends.
TEST_F(FighterAnimation, AttacksAndReactionsStartFromAnyStateAndEndInIdle) {
    const OneShotCase cases[] = {
        {kPlayerController, "Punch1", "Punch1"},
        {kPlayerController, "Kick3", "Kick3"},
        {kPlayerController, "RunningKick", "RunningKick"},
        {kPlayerController, "Hit2", "Hit2"},
        {kPlayerController, "StandUp", "StandUp"},
        {kEnemyController, "Punch1", "Punch1"},
        {kEnemyController, "HeavyPunch", "HeavyPunch"},
        {kEnemyController, "Hit1", "Hit1"},
        {kEnemyController, "Defend", "Defend"},
        {kEnemyController, "StandUp", "StandUp"},
    };
    for (const OneShotCase& c : cases) {
        SCOPED_TRACE(std::string(c.controller) + " " + c.trigger);
        Animator& a = model(c.controller);
        a.setFloat("MovementSpeed", 2.0f);  // walking, so the trigger leaves a state other than Idle
        advance(a, 0.1);
        ASSERT_EQ(a.currentStateName(), "Walk");
        // Speed drops to zero before the move starts so that it can settle in Idle; a speed of 2
        // would lead from Idle on to Walk, as it did above.
        a.setFloat("MovementSpeed", 0.0f);
        a.setTrigger(c.trigger);
        // One frame has to be enough: the move may not wait for the walk cycle to finish.
        advance(a, kFrame);
        ASSERT_EQ(a.currentStateName(), c.state);
        // The transition must use up the trigger, or it would start the move again later.
        EXPECT_FALSE(a.isTriggerSet(c.trigger));
        // The same trigger again restarts the move instead of lingering until it ends.
        advance(a, 0.1);
        a.setTrigger(c.trigger);
        advance(a, kFrame);
        // The move had already run for about 0.1 s, so a state time below 0.05 s can only come
        // from a restart.
        EXPECT_LT(a.stateTime(), 0.05);
        // The length is read while the restarted move is still the current state. The two extra
        // frames carry it past the end of the clip and through the change to Idle.
        advance(a, clipLength(a) + 2 * kFrame);
        EXPECT_EQ(a.currentStateName(), "Idle");
    }
}

TEST_F(FighterAnimation, ADeadFighterStaysDown) {
    Animator& player = model(kPlayerController);
    // The player's Death is a flag that stays up, so this one call both starts the state and holds
    // it.
    player.setBool("Death", true);
    advance(player, 0.1);
    ASSERT_EQ(player.currentStateName(), "Death");
    // These are set once and then left for three seconds, so a trigger that stays pending has time
    // to show an exit from Death.
    for (const char* trigger : {"Hit1", "Punch1", "KnockDown_Up", "idle_tovo", "JumpUp"})
        player.setTrigger(trigger);
    advance(player, 3.0);
    EXPECT_EQ(player.currentStateName(), "Death");

    Animator& enemy = model(kEnemyController);
    // The enemy needs two parameters: the trigger starts the Death state and isDead marks it as
    // dead for good. Both are set before the next step, so the controller never sees one without
    // the other.
    enemy.setBool("isDead", true);
    enemy.setTrigger("Death");
    advance(enemy, 0.1);
    ASSERT_EQ(enemy.currentStateName(), "Death");
    // Unlike the player above, the enemy gets its triggers again before each frame, so an exit
    // that opens late in the death clip would be caught too.
    advance(enemy, 3.0, [&] {
        for (const char* trigger : {"Idle", "Hit1", "Punch1", "StandUp", "Grabed"}) enemy.setTrigger(trigger);
    });
    EXPECT_EQ(enemy.currentStateName(), "Death");
}

TEST_F(FighterAnimation, TheEnemysIdleEveryFrameLetsAnAttackAndAGrabRunOn) {
    Animator& a = model(kEnemyController);
    a.setTrigger("Punch2");
    advance(a, kFrame);
    ASSERT_EQ(a.currentStateName(), "Punch2");
    // Kept in a variable because the current clip is a different one once Punch2 has ended.
    const float length = clipLength(a);
    // One frame has been played already, so stopping three frames before the full length leaves
    // the punch just short of its end. The four frames after that carry it over the end, where
    // Idle is allowed to take effect.
    advance(a, length - 3 * kFrame, [&] { a.setTrigger("Idle"); });
    EXPECT_EQ(a.currentStateName(), "Punch2");
    advance(a, 4 * kFrame, [&] { a.setTrigger("Idle"); });
    EXPECT_EQ(a.currentStateName(), "Idle");

    // Grabbed and kneed while the AI is off: the held pose stays until the release.
    a.setTrigger("Grabed");
    advance(a, 0.5, [&] { a.setTrigger("Idle"); });
    ASSERT_EQ(a.currentStateName(), "Grabbed");
    // A hit on a held enemy is a short visit: GrabHit plays and must fall back to Grabbed within
    // the second below, although Idle is set before each of those frames.
    a.setTrigger("GRABHIT");
    advance(a, kFrame);
    EXPECT_EQ(a.currentStateName(), "GrabHit");
    advance(a, 1.0, [&] { a.setTrigger("Idle"); });
    EXPECT_EQ(a.currentStateName(), "Grabbed");
    // The release has a trigger of its own. The plain Idle could not serve, since it was sent
    // throughout the grab without ending it.
    a.setTrigger("IDLE_TOVO_ENEMY");
    advance(a, kFrame);
    EXPECT_EQ(a.currentStateName(), "Idle");
}

TEST_F(FighterAnimation, AnEnemyDyingOnTheGroundStaysDownAndALivingOneGetsUp) {
    for (const bool dead : {true, false}) {
        SCOPED_TRACE(dead ? "dead" : "alive");
        Animator& a = model(kEnemyController);
        // The triggers follow 0.2 s apart, as the stages of one fall. The last one must leave the
        // enemy in KnockDownEnd, the lying pose from which it is hit again.
        for (const char* trigger : {"KnockDown_Up", "KnockDown_Down", "KnockDown_End"}) {
            a.setTrigger(trigger);
            advance(a, 0.2);
        }
        ASSERT_EQ(a.currentStateName(), "KnockDownEnd");
        // The flag is set while the enemy already lies down, before the hit, so GroundHit starts
        // with the outcome known.
        a.setBool("isDead", dead);
        a.setTrigger("GroundHit");
        advance(a, kFrame);
        ASSERT_EQ(a.currentStateName(), "GroundHit");
        advance(a, 1.0);
        // Only the living enemy is told to stand. The dead one gets no further trigger and must
        // hold GroundHit for the full 1.5 s, well after the hit itself.
        if (!dead) a.setTrigger("StandUp");
        // Half a second is short enough to find the living enemy still in StandUp; that state ends
        // in Idle once its clip is over.
        advance(a, 0.5);
        EXPECT_EQ(a.currentStateName(), dead ? "GroundHit" : "StandUp");
    }
}

TEST_F(FighterAnimation, AJumpEndsInALandingAndAJumpKickLandsWhenItsFlagClears) {
    Animator& a = model(kPlayerController);
    // The flag goes up together with the trigger: JumpUp starts the jump, and JumpInProgress is
    // what keeps the fighter in the air until it is cleared below.
    a.setBool("JumpInProgress", true);
    a.setTrigger("JumpUp");
    advance(a, 0.5);
    EXPECT_EQ(a.currentStateName(), "JumpAir");
    a.setBool("JumpKickActive", true);
    a.setTrigger("JumpKick");
    advance(a, 0.4);
    EXPECT_EQ(a.currentStateName(), "JumpKick");
    // No trigger announces the landing. Clearing the two flags must be enough to leave JumpKick
    // for Land on the very next frame.
    a.setBool("JumpInProgress", false);
    a.setBool("JumpKickActive", false);
    advance(a, kFrame);
    EXPECT_EQ(a.currentStateName(), "Land");
    advance(a, 0.3);
    EXPECT_EQ(a.currentStateName(), "Idle");

    // The player's guard is held by a flag, so it has to begin and end within one frame of the
    // flag changing, with no clip to wait for.
    a.setBool("Defend", true);
    advance(a, kFrame);
    EXPECT_EQ(a.currentStateName(), "Defend");
    a.setBool("Defend", false);
    advance(a, kFrame);
    EXPECT_EQ(a.currentStateName(), "Idle");
}

// ---------------------------------------------------------------------------------------------
// The fighter templates.

struct FighterCase {
    const char* name;
    const char* tag;
    const char* layer;
    const char* fightingComponent;  // on the root
};

// The names serve twice: as the template to load and as the name of the object it creates, by
// which the street test finds the fighter again.
constexpr FighterCase kFighters[] = {
    {"Player1", "Player", "Player", "PlayerCombat"}, {"Player2", "Player", "Player", "PlayerCombat"},
    {"Player3", "Player", "Player", "PlayerCombat"}, {"Player4", "Player", "Player", "PlayerCombat"},
    {"Enemy_Thug", "Enemy", "Enemy", "EnemyAI"},     {"Enemy_Kicker", "Enemy", "Enemy", "EnemyAI"},
    {"Enemy_Boxer", "Enemy", "Enemy", "EnemyAI"},    {"Enemy_Brute", "Enemy", "Enemy", "EnemyAI"},
};

// The parts every fighter's root carries besides its fighting component.
constexpr const char* kRootParts[] = {"PhysicsBody", "CapsuleCollider", "HealthSystem"};
// Added to the list only for rows tagged "Player"; an enemy is not asked for them.
constexpr const char* kPlayerParts[] = {"UnitState", "PlayerMovement"};

// Every attack record in a template's JSON, as (trigger, duration) pairs.
void collectRecords(const nlohmann::json& j, std::vector<std::pair<std::string, float>>& out) {
    // An object counts as a record when it has a non-empty animTrigger, wherever it sits in the
    // template. The walk goes on inside it, so records nested in records are found as well. A
    // record without a duration is listed as 1 second, which is then compared with its clip like a
    // written one.
    if (j.is_object()) {
        if (auto t = j.find("animTrigger"); t != j.end() && t->is_string() && !t->get<std::string>().empty())
            out.emplace_back(t->get<std::string>(), j.value("duration", 1.0f));
        for (const auto& [key, value] : j.items()) collectRecords(value, out);
    } else if (j.is_array()) {
        for (const auto& value : j) collectRecords(value, out);
    }
}

// The component entry of that type in a template object's JSON, or null.
const nlohmann::json* componentOf(const nlohmann::json& object, const std::string& type) {
    // Looking up a missing key with [] on constant JSON is undefined, so the key is tested first.
    // The result points into the caller's document, which must outlive it.
    if (!object.contains("components")) return nullptr;
    for (const auto& c : object["components"])
        if (c.value("type", "") == type) return &c;
    return nullptr;
}

// The state an any-state transition on this trigger leads to, or -1.
int stateForTrigger(const AnimController& c, const std::string& trigger) {
    const int param = c.paramIndex(trigger);
    // Goes by the trigger condition alone and ignores what else the transition asks for; when
    // several match, the first in the list wins. The trigger must be a known parameter, which the
    // caller checks beforehand.
    for (int i : c.anyStateTransitions) {
        const AnimTransition& t = c.transitions[static_cast<size_t>(i)];
        for (const AnimCondition& cond : t.conditions)
            if (cond.test == AnimCondition::Test::TriggerSet && cond.param == param) return t.to;
    }
    return -1;
}

class FighterTemplates : public WorldTest {
  protected:
    FighterTemplates() { registerGameTypes(); }

    // Reads the template's own text, not the loaded TemplateDef, so that records and sound fields
    // can be searched by key. A file that is missing or does not parse is recorded as a failure,
    // and the test goes on with the document as it is, because ASSERT cannot be used in a function
    // that returns a value.
    nlohmann::json templateJson(const std::string& name) {
        const std::string file = "templates/" + name + ".json";
        auto text = world().resources().readText(file);
        std::vector<LoadError> errors;
        nlohmann::json doc;
        if (!text || !parseJsonText(*text, file, doc, errors)) ADD_FAILURE() << file << " does not parse";
        return doc;
    }
    // A street to stand on.
    void street() {
        // The box is 1 high and centred at -0.5, so its top lies at height 0. It reaches from -30
        // to 30 in x, which leaves room for the fighters set out along it.
        world().resources().addSource("scenes/fighter_street.json", R"({"objects": [
            {"name": "Street", "layer": "Environment", "position": [0, -0.5, 0],
             "components": [{"type": "BoxCollider", "size": [60, 1, 6]}]}]})");
        ASSERT_TRUE(world().scenes().loadSceneNow("fighter_street"));
    }
};

TEST_F(FighterTemplates, EachLoadsAndStandsOnTheStreetWithItsParts) {
    street();
    float x = -12.0f;
    for (const FighterCase& f : kFighters) {
        SCOPED_TRACE(f.name);
        std::vector<LoadError> errors;
        auto tpl = world().resources().load<TemplateDef>(f.name, errors);
        std::string why;
        for (const auto& e : errors) why += e.text() + "\n";
        ASSERT_TRUE(tpl) << why;

        // Each fighter starts 0.05 above the street and has to settle on it. At 3 units apart the
        // eight of them stand from x = -12 to x = 9 and do not push each other.
        SceneObject* root = world().instantiate(f.name, glm::vec3(x, 0.05f, 0.0f));
        x += 3.0f;
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->tag().text(), f.tag);
        EXPECT_EQ(root->layer(), Layers::index(f.layer));
        std::vector<const char*> parts(std::begin(kRootParts), std::end(kRootParts));
        parts.push_back(f.fightingComponent);
        if (std::string(f.tag) == "Player")
            parts.insert(parts.end(), std::begin(kPlayerParts), std::end(kPlayerParts));
        for (const char* part : parts) {
            const TypeInfo* type = TypeRegistry::find(part);
            // The type is dereferenced on the next line, so an unknown name must end the test
            // here.
            ASSERT_NE(type, nullptr) << part << " is not a registered type";
            EXPECT_NE(root->getComponent(*type), nullptr) << "the root lacks " << part;
        }
        const TypeInfo* bridge = TypeRegistry::find("UnitAnimator");
        ASSERT_NE(bridge, nullptr);
        Component* unitAnimator = root->getComponentInChildren(*bridge);
        ASSERT_NE(unitAnimator, nullptr) << "no UnitAnimator on the model";
        SceneObject& model = unitAnimator->object();
        // The animated model has to be a child of the root, and its Animator must sit on the same
        // object as the UnitAnimator.
        EXPECT_NE(&model, root);
        auto* animator = model.getComponent<Animator>();
        ASSERT_NE(animator, nullptr);
        EXPECT_NE(animator->controller.get(), nullptr);
        EXPECT_NE(model.getComponentInChildren(*TypeRegistry::find("ShapeRenderer")), nullptr)
            << "nothing on or under the model draws, so a visibility test on it would fail";
    }

    // Capturing starts once all the fighters exist, so what counts is what they log during one
    // second of running.
    LogCapture log;
    runFor(1.0);
    for (const LogLine& line : log.lines())
        EXPECT_LT(line.level, LogLevel::Warning) << line.module << ": " << line.text;
    for (const FighterCase& f : kFighters) {
        const SceneObject* root = world().find(f.name);
        ASSERT_NE(root, nullptr) << f.name;
        // The tolerance is wider than the 0.05 they start above the street, but a fighter that
        // fell through would be far below it after a second.
        EXPECT_NEAR(root->transform().position().y, 0.0f, 0.1f) << f.name << " does not stand on the street";
    }
}

// Each fighter's shirt, the biggest patch of colour on a body, is far from every enemy kind's, so no
// fighter passes for a thug; and the HUD portrait painted for a fighter wears its shirt.
TEST_F(FighterTemplates, EachFightersShirtStandsApartFromTheEnemiesAndMatchesItsPortrait) {
    // Creates the fighter 100 units below the origin, since only its palette is of interest. A
    // lookup that fails has already marked the test as failed; the -1 colour merely lets the
    // remaining checks run.
    const auto shirtOf = [&](const char* name) -> glm::vec3 {
        SceneObject* root = world().instantiate(name, glm::vec3(0.0f, -100.0f, 0.0f));
        EXPECT_NE(root, nullptr) << name;
        if (!root) return glm::vec3(-1.0f);
        const auto* palette =
            static_cast<const ShapePalette*>(root->getComponentInChildren(typeOf<ShapePalette>()));
        EXPECT_NE(palette, nullptr) << name;
        const glm::vec4* shirt = palette ? palette->find("shirt") : nullptr;
        EXPECT_NE(shirt, nullptr) << name << " has no shirt colour";
        return shirt ? glm::vec3(*shirt) : glm::vec3(-1.0f);
    };
    // The distance is the largest difference in one channel, not a sum. For (0.8, 0.2, 0.2) and
    // (0.3, 0.25, 0.2) it is 0.5, so a limit of 0.25 asks for one channel that clearly differs.
    const auto apart = [](glm::vec3 a, glm::vec3 b) {
        const glm::vec3 d = glm::abs(a - b);
        return std::max({d.r, d.g, d.b});
    };
    const nlohmann::json portraits = [&] {
        auto text = world().resources().readText("settings/portraits.json");
        std::vector<LoadError> errors;
        nlohmann::json doc;
        EXPECT_TRUE(text && parseJsonText(*text, "settings/portraits.json", doc, errors));
        return doc;
    }();
    for (int n = 1; n <= 4; ++n) {
        const std::string fighter = "Player" + std::to_string(n);
        SCOPED_TRACE(fighter);
        const glm::vec3 shirt = shirtOf(fighter.c_str());
        for (const char* enemy : {"Enemy_Thug", "Enemy_Boxer", "Enemy_Kicker", "Enemy_Brute"})
            EXPECT_GE(apart(shirt, shirtOf(enemy)), 0.25f) << "the shirt passes for " << enemy << "'s";
        const std::string portrait = "portrait_" + std::to_string(n);
        bool found = false;
        // If the list is missing, an empty one takes its place and the check after the loop
        // reports the portrait as absent. The loop does not stop at the first match, so a second
        // entry of the same name must match the shirt too.
        for (const auto& p : portraits.value("portraits", nlohmann::json::array()))
            if (p.value("name", "") == portrait) {
                found = true;
                const glm::vec3 painted(p["shirt"][0].get<float>(), p["shirt"][1].get<float>(),
                                        p["shirt"][2].get<float>());
                EXPECT_LE(apart(painted, shirt), 0.06f) << portrait << " wears another shirt";
            }
        EXPECT_TRUE(found) << "no " << portrait;
    }
}

TEST_F(FighterTemplates, AttackTriggersExistAndRecordsLastAsLongAsTheirClips) {
    for (const FighterCase& f : kFighters) {
        SCOPED_TRACE(f.name);
        const nlohmann::json doc = templateJson(f.name);
        // Points into doc, which lives until the end of this fighter's turn. Only direct children
        // of the root are looked at for the Animator.
        const nlohmann::json* modelJson = nullptr;
        ASSERT_TRUE(doc.contains("children"));
        for (const auto& child : doc["children"])
            if (componentOf(child, "Animator")) modelJson = &child;
        ASSERT_NE(modelJson, nullptr) << "no model child with an Animator";
        const nlohmann::json& animatorJson = *componentOf(*modelJson, "Animator");
        const float animatorSpeed = animatorJson.value("speed", 1.0f);
        auto controller = world().resources().load<AnimController>(animatorJson.value("controller", ""));
        ASSERT_TRUE(controller);

        std::vector<std::pair<std::string, float>> records;
        collectRecords(doc, records);
        ASSERT_FALSE(records.empty());
        for (const auto& [trigger, duration] : records) {
            const int param = controller->paramIndex(trigger);
            ASSERT_GE(param, 0) << "\"" << trigger << "\" is not in " << controller->name;
            EXPECT_EQ(controller->params[static_cast<size_t>(param)].kind, AnimParamKind::Trigger) << trigger;
            const int state = stateForTrigger(*controller, trigger);
            // A trigger can exist without leading anywhere; then the attack would be recorded but
            // no move would be seen.
            ASSERT_GE(state, 0) << "\"" << trigger << "\" starts no state";
            const AnimState& s = controller->states[static_cast<size_t>(state)];
            // The state's speed and the animator's speed multiply. A 0.6 s clip in a state of
            // speed 1.5 with an animator at 1 plays for 0.4 s, and that is what the record's
            // duration must say.
            const float played = s.clip->length / (s.speed * animatorSpeed);
            EXPECT_NEAR(duration, played, 0.01f) << "\"" << trigger << "\" lasts " << duration
                                                 << " s but its clip plays for " << played << " s";
            int hits = 0;
            for (const AnimEvent& e : s.clip->events) hits += e.op.id() == Names::find("Check4Hit");
            if (trigger != "JumpKick") {  // the jump kick tests for hits every frame in the air
                EXPECT_EQ(hits, 1) << "\"" << trigger << "\" should test for a hit exactly once";
            }
        }
    }
}

// Every sound the fighters' content names: the clips' PlaySFX events, the records' hit sounds and the
// fighters' voice and sound fields.
void collectSoundNames(const nlohmann::json& j, std::set<std::string>& out) {
    if (j.is_object()) {
        for (const auto& [key, value] : j.items()) {
            // The key decides, not the value: a name that contains SFX or Voice, in exactly that
            // case, marks a sound field. Only a plain string is taken; objects and arrays under
            // such a key are searched further for fields of their own.
            const bool soundField = key == "hitSFX" || key.find("SFX") != std::string::npos ||
                                    key.find("Voice") != std::string::npos;
            if (soundField && value.is_string() && !value.get<std::string>().empty()) out.insert(value);
            collectSoundNames(value, out);
        }
    } else if (j.is_array()) {
        for (const auto& value : j) collectSoundNames(value, out);
    }
}

TEST_F(FighterTemplates, EverySoundTheyNameIsInTheLevelsAudioPlayer) {
    std::set<std::string> known;
    const nlohmann::json player = templateJson("AudioPlayer");
    ASSERT_NE(componentOf(player, "AudioPlayer"), nullptr);
    // The AudioPlayer template is the list of known names. Names in it that no fighter uses are
    // accepted; only the reverse is an error.
    for (const auto& item : (*componentOf(player, "AudioPlayer"))["AudioList"])
        known.insert(item.value("name", ""));

    std::set<std::string> used;
    for (const FighterCase& f : kFighters) collectSoundNames(templateJson(f.name), used);
    // The clips name sounds as well, in the argument of their PlaySFX events, and these do not
    // appear in the templates' JSON.
    for (const char* name : {kPlayerController, kEnemyController}) {
        auto controller = world().resources().load<AnimController>(name);
        ASSERT_TRUE(controller) << name;
        for (const AnimState& s : controller->states)
            for (const AnimEvent& e : s.clip->events)
                if (e.op.id() == Names::find("PlaySFX")) used.insert(e.arg.asString());
    }
    // Guards the loop below, which would pass with nothing to check if the search stopped finding
    // names.
    EXPECT_TRUE(used.count("PunchHit") && used.count("Whoosh")) << "the collection missed the obvious ones";
    for (const std::string& name : used)
        EXPECT_TRUE(known.count(name)) << "\"" << name << "\" is not in AudioPlayer";
}

// One player fighter against one enemy on an open street, each pairing in a fresh world (the enemy
// registry lives for the whole run): the enemy walks in with its AI on and fights.
struct DuelCase {
    const char* player;
    const char* enemy;
};

class Duel : public FighterTemplates, public ::testing::WithParamInterface<DuelCase> {
  protected:
    // The order matters: the ground exists before the fighters do, and the AI is switched on only
    // after both have run for two frames. The enemy starts 4 units away, so it has to walk before
    // it can strike.
    void SetUp() override {
        street();
        player_ = world().instantiate(GetParam().player, glm::vec3(0.0f, 0.05f, 0.0f));
        enemy_ = world().instantiate(GetParam().enemy, glm::vec3(-4.0f, 0.05f, 0.0f));
        ASSERT_TRUE(player_ && enemy_);
        frames(2);
        enemy_->getComponent<fighters::EnemyAI>()->enableAI = true;
    }
    // A beaten enemy may be tagged dead or already be gone, and the reference is tested first
    // because an empty one has no tag to read.
    bool enemyDown() const { return !enemy_ || enemy_->tag() == tags::dead; }
    fighters::HealthSystem& playerHealth() const { return *player_->getComponent<fighters::HealthSystem>(); }

    // References rather than plain pointers, so that a fighter removed during the fight can be
    // noticed.
    Ref<SceneObject> player_, enemy_;
};

// GoogleTest accepts only letters, digits and underscores in a test name, hence the join:
// "Player1_Enemy_Thug".
std::string duelName(const ::testing::TestParamInfo<DuelCase>& info) {
    return std::string(info.param.player) + "_" + info.param.enemy;
}

// The player stands and punches, as a beginner would. Every pairing is won with health to spare in a
// plausible time, which keeps reach, damage, timing and health in balance when a record or clip changes.
class PunchingDuel : public Duel {};

TEST_P(PunchingDuel, ThePlayerWinsWithHealthToSpare) {
    double seconds = 0.0;
    // Ends on the first of three outcomes: the enemy is down, the player has no health left, or a
    // minute has passed. The checks below tell them apart.
    while (seconds < 60.0 && !enemyDown() && playerHealth().CurrentHp > 0) {
        // At 60 frames a second this presses Punch on about every ninth frame, between six and
        // seven times a second. The presses go through the same input event the fighters listen
        // to, not straight to the combat code.
        if (static_cast<int>(seconds * 60.0) % 9 == 0)
            fighters::InputManager::onInputEvent.raise(fighters::InputAction::Punch,
                                                       fighters::BUTTONSTATE::PRESS);
        frames(1);
        seconds += kFrame;
    }
    EXPECT_TRUE(enemyDown()) << "the enemy still stands after " << seconds << " s";
    // With a MaxHp of 100 the player must keep more than 25.
    EXPECT_GT(playerHealth().CurrentHp, playerHealth().MaxHp / 4) << "after " << seconds << " s";
    EXPECT_GT(seconds, 2.0) << "the enemy fell too fast";
    // The loop runs on to 60 s, so a fight that is merely too slow still ends and is reported by
    // this limit.
    EXPECT_LT(seconds, 30.0);
}

// Not every combination is run, but each of the four players and each of the four enemy kinds
// takes part at least once.
INSTANTIATE_TEST_SUITE_P(
    FighterContent, PunchingDuel,
    ::testing::Values(DuelCase{"Player1", "Enemy_Thug"}, DuelCase{"Player1", "Enemy_Brute"},
                      DuelCase{"Player2", "Enemy_Boxer"}, DuelCase{"Player3", "Enemy_Kicker"},
                      DuelCase{"Player3", "Enemy_Boxer"}, DuelCase{"Player4", "Enemy_Brute"}),
    duelName);

// The other side of the balance: any single enemy wears down a player who does nothing.
class IdleDuel : public Duel {};

TEST_P(IdleDuel, TheEnemyWearsThePlayerDown) {
    // No input is raised at all, so the health lost comes from the enemy finding, reaching and
    // hitting the player by its own AI.
    runFor(30.0);
    // With a MaxHp of 100 the player must have dropped below 75.
    EXPECT_LT(playerHealth().CurrentHp, playerHealth().MaxHp * 3 / 4);
}

// One player is enough here, since the enemies are what is measured, and all four kinds are tried.
INSTANTIATE_TEST_SUITE_P(FighterContent, IdleDuel,
                         ::testing::Values(DuelCase{"Player1", "Enemy_Thug"},
                                           DuelCase{"Player1", "Enemy_Kicker"},
                                           DuelCase{"Player1", "Enemy_Boxer"},
                                           DuelCase{"Player1", "Enemy_Brute"}),
                         duelName);

TEST_F(FighterTemplates, EveryClipEventNamesAnOperationOfTheModel) {
    // The model of a fighter carries the animator, the bridge, the carried weapon and its renderers;
    // every event of every clip its controller plays must reach one of them with an argument it takes.
    std::vector<const TypeInfo*> modelTypes;
    // These are the real component types, not the sink used above, which accepts the events
    // whether or not the game can handle them.
    for (const char* name : {"Animator", "UnitAnimator", "weapon_equip", "ShapeRenderer"}) {
        const TypeInfo* type = TypeRegistry::find(name);
        ASSERT_NE(type, nullptr) << name;
        modelTypes.push_back(type);
    }
    for (const char* name : {kPlayerController, kEnemyController}) {
        auto controller = world().resources().load<AnimController>(name);
        ASSERT_TRUE(controller) << name;
        // An empty answer means that one of the listed types takes the event; otherwise the text
        // names the problem, and the clip's file and the event's path are printed with it.
        for (const AnimState& s : controller->states)
            for (const AnimEvent& e : s.clip->events)
                EXPECT_EQ(clipEventProblem(e, modelTypes), "") << s.clip->file << " " << e.path;
    }
}

}  // namespace
}  // namespace sb::test
