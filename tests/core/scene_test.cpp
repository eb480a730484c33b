/*
 * Checks that scenes and templates written as JSON become live objects, that loads replace or keep
 * the right ones, and that wrong data is refused with an exact location. SetUp serves the content
 * from memory through addSource; tests then load it at once, in the background or by instantiate,
 * and inspect the world. Requests such as loadScene and reloadActiveScene are followed by a frame
 * before the result is checked. The last tests cover random numbers: two worlds run with one seed
 * must end in the same state.
 */
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene_data.hpp"
#include "engine/core/scene_manager.hpp"

#include "tests/core/probe.hpp"
#include "tests/support/world_fixture.hpp"

namespace sb::test {
namespace {

const Tag kPlayer = Tag::declare("Player");

// Scenes and templates served from memory, so each test shows its own content.
class Scenes : public WorldTest {
  protected:
    void SetUp() override {
        registerProbeTypes();
        journal().clear();
        // Sources are keyed by path: "Bullet" as a template name finds templates/Bullet.json, and
        // a scene name finds its file under scenes/ in the same way.
        world().resources().addSource("templates/Bullet.json", R"({
            "name": "Bullet", "tag": "Stone",
            "components": [{"type": "Probe", "label": "bullet", "speed": 20}]
        })");
        // "muzzle" is an id local to this file, so each copy can resolve it to its own child. The
        // nested Bullet overrides name and speed and inherits tag and label.
        world().resources().addSource("templates/Gun.json", R"({
            // a template that holds another template, and a reference inside itself
            "name": "Gun", "id": "gun",
            "components": [{"type": "Probe", "label": "gun", "target": "muzzle"}],
            "children": [{"id": "muzzle", "name": "Muzzle", "position": [0.5, 0, 0]},
                         {"template": "Bullet", "name": "Loaded", "components": [{"type": "Probe", "speed": 5}]}]
        })");
        // The hero names "door" before the door appears, so references cannot be resolved while
        // reading top to bottom. The same id fills two kinds of field: target takes the object,
        // buddy takes the Quiet on it. Door starts inactive, which also keeps its Quiet out of
        // type lookups.
        world().resources().addSource("scenes/arena.json", R"({"objects": [
            {"id": "hero", "name": "Hero", "tag": "Player", "position": [1, 2, 3],
             "components": [{"type": "Probe", "label": "hero", "target": "door", "buddy": "door", "numbers": [1, 2, 3]}]},
            {"id": "door", "name": "Door", "active": false, "components": [{"type": "Quiet"}]},
            {"template": "Gun", "name": "Rifle", "position": [4, 0, 0]},
            {"name": "Keeper", "persistent": true, "components": [{"type": "Probe", "label": "keeper"}]}
        ]})");
        // Builds a scene of 200 objects, large enough that a background load cannot finish in its
        // first frames. The comma goes before each object but the first, which keeps the array
        // valid JSON.
        std::string big = R"({"objects": [)";
        for (int i = 0; i < 200; ++i)
            big += std::string(i ? "," : "") + R"({"name": "crowd", "components": [{"type": "Quiet"}]})";
        world().resources().addSource("scenes/crowd.json", big + "]}");
    }
};

TEST_F(Scenes, LoadBuildsObjectsFieldsReferencesAndTemplates) {
    ASSERT_TRUE(world().scenes().loadSceneNow("arena"));
    EXPECT_EQ(world().scenes().activeSceneName(), "arena");
    SceneObject* hero = world().findWithTag(kPlayer);
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->transform().position(), glm::vec3(1, 2, 3));
    auto* probe = hero->getComponent<Probe>();
    EXPECT_EQ(probe->label, "hero");
    EXPECT_EQ(probe->numbers, (std::vector<int>{1, 2, 3}));
    ASSERT_TRUE(probe->target);
    EXPECT_EQ(probe->target->name(), "Door");  // references reach inactive objects too
    EXPECT_FALSE(probe->target->activeInHierarchy());
    // Both fields were given the id "door", so they must lead to the same object.
    EXPECT_EQ(probe->buddy.get(), probe->target->getComponent<Quiet>());

    SceneObject* rifle = world().find("Rifle");
    ASSERT_NE(rifle, nullptr);
    // The reference has to point at this rifle's own muzzle, not at an object of the shared
    // template.
    EXPECT_EQ(rifle->getComponent<Probe>()->target.get(), rifle->findChild("Muzzle"));
    SceneObject* loaded = rifle->findChild("Loaded");
    ASSERT_NE(loaded, nullptr);
    // The tag is written only in Bullet, so it arrives through the template nested in Gun.
    EXPECT_EQ(loaded->tag().text(), "Stone");
    EXPECT_FLOAT_EQ(loaded->getComponent<Probe>()->speed, 5.0f);  // the override wins
    EXPECT_EQ(loaded->getComponent<Probe>()->label, "bullet");    // the rest comes from the template
}

TEST_F(Scenes, AComponentCanStartSwitchedOff) {
    world().resources().addSource("templates/Sleeper.json", R"({"components": [
        {"type": "Probe", "label": "sleeper", "enabled": false}]})");
    SceneObject* o = world().instantiate("Sleeper");
    ASSERT_NE(o, nullptr);
    auto* probe = o->getComponent<Probe>();
    EXPECT_FALSE(probe->enabled());
    frames(2);
    EXPECT_EQ(journal(), (std::vector<std::string>{"sleeper:create"}));  // created, never activated
    // The component already exists, so switching it on needs no second create; one frame then
    // carries it through to its after hook.
    probe->setEnabled(true);
    frames(1);
    EXPECT_EQ(journal().back(), "sleeper:after");
}

TEST_F(Scenes, InstantiatePlacesATemplateAndEachCopyHasItsOwnReferences) {
    SceneObject& hand = world().createObject("Hand");
    hand.transform().setPosition({10, 0, 0});
    // glm's quaternion constructor takes w first, so (1, 0, 0, 0) means no rotation.
    SceneObject* a = world().instantiate("Gun", {1, 1, 0}, glm::quat(1, 0, 0, 0));
    SceneObject* b = world().instantiate("Gun", {2, 0, 0}, glm::quat(1, 0, 0, 0), &hand);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->transform().position(), glm::vec3(1, 1, 0));
    EXPECT_EQ(b->parent(), &hand);
    // The position given to instantiate is in world space even with a parent: under a hand at x =
    // 10 the copy still stands at x = 2, not 12.
    EXPECT_EQ(b->transform().position(), glm::vec3(2, 0, 0));
    EXPECT_EQ(a->getComponent<Probe>()->target.get(), a->findChild("Muzzle"));
    EXPECT_EQ(b->getComponent<Probe>()->target.get(), b->findChild("Muzzle"));
    LogCapture log;
    EXPECT_EQ(world().instantiate("Cannon"), nullptr);
    EXPECT_TRUE(
        log.containsFragment("templates/Cannon.json: /: no such file (no template named \"Cannon\")"));
}

TEST_F(Scenes, BackgroundLoadReportsProgressAndWaitsToBeAllowed) {
    ASSERT_TRUE(world().scenes().loadSceneNow("arena"));
    auto load = world().scenes().loadSceneInBackground("crowd");
    // Without this the new scene would take over as soon as it is built, and the loop below could
    // not watch it wait.
    load->setAllowActivation(false);
    std::vector<float> progress;
    // Eight frames are enough to build the whole crowd, after which progress rests at 0.9 until
    // activation is allowed.
    for (int i = 0; i < 8; ++i) {
        frames(1);
        progress.push_back(load->progress());
        EXPECT_NE(world().find("Hero"), nullptr) << "the old scene runs while the new one builds";
    }
    EXPECT_FALSE(load->isDone());
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_GT(progress.front(), 0.0f);
    EXPECT_LT(progress[1], 0.9f);  // 200 objects take several frames
    EXPECT_FLOAT_EQ(progress.back(), 0.9f);
    // Empty although two scenes hold a Quiet: the crowd is not active yet, and the one in the
    // arena sits on the inactive door.
    EXPECT_TRUE(world().findObjectsOfType<Quiet>().empty())
        << "objects of a scene still loading are not found";

    load->setAllowActivation(true);
    frames(1);
    EXPECT_TRUE(load->isDone());
    EXPECT_FLOAT_EQ(load->progress(), 1.0f);
    EXPECT_EQ(world().scenes().activeSceneName(), "crowd");
    EXPECT_EQ(world().find("Hero"), nullptr);
    // Exactly the crowd's own objects, so nothing was built twice and the arena's door is gone.
    EXPECT_EQ(world().findObjectsOfType<Quiet>().size(), 200u);
    // The time counts from the moment the scene takes over, not from the start of its loading.
    EXPECT_DOUBLE_EQ(world().clock().timeSinceSceneLoad(), 0.0);
}

TEST_F(Scenes, PersistentObjectsSurviveLoadsAndReloads) {
    ASSERT_TRUE(world().scenes().loadSceneNow("arena"));
    SceneObject& extra = world().createObject("Extra");
    // Extra is made persistent by a call at run time, Keeper by the "persistent" key in its scene;
    // both ways must survive.
    world().keepAcrossLoads(extra);
    Ref<SceneObject> keeper = world().find("Keeper");
    Ref<SceneObject> hero = world().find("Hero");
    ASSERT_TRUE(keeper);
    world().scenes().reloadActiveScene();
    // The handles are read only after a frame, which gives the requested reload its chance to
    // happen.
    frames(1);
    EXPECT_TRUE(keeper);
    EXPECT_NE(world().find("Extra"), nullptr);
    EXPECT_FALSE(hero);                        // the old hero is gone
    EXPECT_NE(world().find("Hero"), nullptr);  // and a new one runs
    world().scenes().loadScene("crowd");
    frames(1);
    EXPECT_TRUE(keeper);
    // The handle still leads to the original object with its component and field values, even in a
    // scene whose file does not mention it.
    EXPECT_EQ(keeper->getComponent<Probe>()->label, "keeper");
}

TEST_F(Scenes, ASceneThatFailsLeavesTheRunningSceneAlone) {
    ASSERT_TRUE(world().scenes().loadSceneNow("arena"));
    LogCapture log;
    auto load = world().scenes().loadSceneInBackground("nowhere");
    frames(2);
    // The failure is reported on the load handle as well as in the log, and the arena stays active
    // without being rebuilt by the test.
    EXPECT_TRUE(load->failed());
    EXPECT_EQ(world().scenes().activeSceneName(), "arena");
    EXPECT_NE(world().find("Hero"), nullptr);
    EXPECT_TRUE(log.containsFragment("scene \"nowhere\" did not load; the running scene goes on."));
    EXPECT_TRUE(log.containsFragment("scenes/nowhere.json: /: no such file"));
}

TEST_F(Scenes, DataErrorsNameTheFileThePathAndWhatWasExpected) {
    // 20,000 objects each the only child of the one above: refused where the nesting passes the limit.
    std::string deepObjects = "[";
    // Opens all the objects, and the next loop closes them in the same number, so the text is
    // valid JSON and only its depth is at fault.
    for (int i = 0; i < 20000; ++i) deepObjects += R"({"children": [)";
    for (int i = 0; i < 20000; ++i) deepObjects += "]}";
    deepObjects += "]";
    std::string deepObjectsFault = "scenes/bad.json: /objects/0";
    // Each object costs two levels, its braces and its children array. With a limit of 8, for
    // example, /objects/0 is level 3 and its nested children are 5, 7 and 9; the third is the
    // first past the limit, and the loop adds 8 / 2 - 1 = 3 parts.
    for (int i = 1; i < kMaxJsonDepth / 2; ++i) deepObjectsFault += "/children/0";
    deepObjectsFault += ": nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
    struct Case {
        const char* kind;
        const char* objects;  // the scene's "objects" array
        // Only the start of the message is compared, so an entry may stop early where the rest
        // would list tags or depend on number formatting.
        const char* expected;
    };
    // The last entry keeps bare pointers into deepObjects and deepObjectsFault, so both strings
    // must be complete by now and stay unchanged while the cases run. 4294967297 is 2 to the 32nd
    // plus 1: cut down to 32 bits it would become 1, a valid count and a valid layer, so the range
    // has to be checked before narrowing.
    const Case cases[] = {
        {"unknown component type", R"([{"components": [{"type": "Rocket"}]}])",
         "scenes/bad.json: /objects/0/components/0/type: unknown component type \"Rocket\""},
        {"unknown field", R"([{"components": [{"type": "Probe", "lable": "x"}]}])",
         "scenes/bad.json: /objects/0/components/0/lable: Probe has no field \"lable\""},
        {"wrong value type", R"([{"components": [{"type": "Probe", "speed": "fast"}]}])",
         "scenes/bad.json: /objects/0/components/0/speed: expected a number, got the string \"fast\""},
        {"wrong element type", R"([{"components": [{"type": "Probe", "numbers": [1, "two"]}]}])",
         "scenes/bad.json: /objects/0/components/0/numbers/1: expected a whole number, got the string "
         "\"two\""},
        {"wrong vector size", R"([{"position": [1, 2]}])",
         "scenes/bad.json: /objects/0/position: expected an array of 3 numbers, got an array of 2"},
        {"dangling reference", R"([{"components": [{"type": "Probe", "target": "ghost"}]}])",
         "scenes/bad.json: /objects/0/components/0/target: no object with id \"ghost\" in this file"},
        {"reference to an object without that component",
         R"([{"id": "a", "components": [{"type": "Probe", "buddy": "a"}]}])",
         "scenes/bad.json: /objects/0/components/0/buddy: object \"a\" has no Quiet"},
        {"duplicate id", R"([{"id": "a"}, {"id": "a"}])",
         "scenes/bad.json: /objects/1/id: the id \"a\" is used twice"},
        {"missing template", R"([{"children": [{"template": "Nope"}]}])",
         "scenes/bad.json: /objects/0/children/0/template: template \"Nope\" did not load"},
        {"unknown object key", R"([{"colour": "red"}])",
         "scenes/bad.json: /objects/0/colour: unknown key \"colour\"; an object has id, name, tag, layer, "
         "active, "
         "persistent, position, rotation, scale, components, children or template"},
        {"unknown layer", R"([{"layer": "Clouds"}])",
         "scenes/bad.json: /objects/0/layer: unknown layer \"Clouds\""},
        {"unlisted tag", R"([{"name": "Hero"}, {"tag": "Plyer"}])",
         "scenes/bad.json: /objects/1/tag: unknown tag \"Plyer\"; settings/tags.json lists \"Untagged\", "},

        {"enabled that is not a bool", R"([{"components": [{"type": "Probe", "enabled": "no"}]}])",
         "scenes/bad.json: /objects/0/components/0/enabled: expected true or false, got the string \"no\""},
        {"component without type", R"([{"components": [{"speed": 1}]}])",
         "scenes/bad.json: /objects/0/components/0: a component needs \"type\", the name of its component "
         "type"},
        {"not JSON", R"([{"name": )",
         "scenes/bad.json: /objects/0/name: not valid JSON at byte 23: syntax error while parsing value"},
        {"a number no double holds", R"([{"components": [{"type": "Probe", "speed": 1e400}]}])",
         "scenes/bad.json: /objects/0/components/0/speed: not valid JSON at byte 61: number overflow parsing "
         "'1e400'"},
        {"a whole number beyond an int", R"([{"components": [{"type": "Probe", "count": 4294967297}]}])",
         "scenes/bad.json: /objects/0/components/0/count: expected a whole number from -2147483648 to "
         "2147483647, got the number 4294967297"},
        {"a decimal beyond an int", R"([{"components": [{"type": "Probe", "numbers": [1, 3e9]}]}])",
         "scenes/bad.json: /objects/0/components/0/numbers/1: expected a whole number from -2147483648 to "
         "2147483647, got the number 3000000000.0"},
        {"a decimal beyond a float", R"([{"components": [{"type": "Probe", "speed": -1e300}]}])",
         "scenes/bad.json: /objects/0/components/0/speed: expected a number of at most "},
        {"a layer beyond an int", R"([{"layer": 4294967297}])",
         "scenes/bad.json: /objects/0/layer: expected a layer name or a number from 0 to 31"},
        {"objects nested without end", deepObjects.c_str(), deepObjectsFault.c_str()},
    };
    for (const Case& c : cases) {
        // Each case replaces the text under one path, so no result of an earlier load may be
        // reused. The wrapper counts in the byte positions: for the "not JSON" case it adds 12
        // bytes before the 10 of the array, and the closing brace added here is the unexpected
        // byte 23.
        world().resources().addSource("scenes/bad.json", std::string(R"({"objects": )") + c.objects + "}");
        std::vector<LoadError> errors;
        EXPECT_EQ(world().resources().load<SceneDef>("bad", errors), nullptr) << c.kind;
        // Stops the test here when there is no error, because front() on an empty vector is
        // undefined.
        ASSERT_FALSE(errors.empty()) << c.kind;
        EXPECT_EQ(errors.front().text().substr(0, std::string(c.expected).size()), c.expected) << c.kind;
        LogCapture log;
        // The same fault is then met through the scene manager, which has to report failure and
        // write the same text to the log.
        EXPECT_FALSE(world().scenes().loadSceneNow("bad")) << c.kind;
        EXPECT_TRUE(log.containsFragment(c.expected)) << c.kind;
    }
}

TEST_F(Scenes, AnUnlistedTagInATemplateFailsItWithItsFileAndPath) {
    world().resources().addSource("templates/Mistagged.json",
                                  R"({"name": "Crate", "children": [{"name": "Lid", "tag": "Enmy"}]})");
    std::vector<LoadError> errors;
    EXPECT_EQ(world().resources().load<TemplateDef>("Mistagged", errors), nullptr);
    ASSERT_FALSE(errors.empty());
    // The expected text is 72 characters long and ends inside the settings path, so the list of
    // known tags after it does not matter.
    EXPECT_EQ(errors.front().text().substr(0, 72),
              "templates/Mistagged.json: /children/0/tag: unknown tag \"Enmy\"; settings/");
}

TEST_F(Scenes, ATemplateThatIncludesItselfIsReported) {
    world().resources().addSource("templates/Loop.json", R"({"children": [{"template": "Loop"}]})");
    std::vector<LoadError> errors;
    EXPECT_EQ(world().resources().load<TemplateDef>("Loop", errors), nullptr);
    ASSERT_FALSE(errors.empty());
    // The first error tells where the template was asked for, and the second gives the cause, the
    // loop itself.
    EXPECT_EQ(errors.front().text(),
              "templates/Loop.json: /children/0/template: template \"Loop\" did not load");
    EXPECT_NE(errors[1].text().find("\"Loop\" includes itself"), std::string::npos);
}

// Spins objects with random speeds; two worlds with one seed must agree frame for frame.
class Drifter : public Component {
    REFLECT_TYPE(Drifter, Component)
  public:
    float velocity = 0.0f;
    static void describe(TypeBuilder<Drifter>& t) { t.field("velocity", &Drifter::velocity); }
    void onFrame() override {
        // The upper bound is excluded for integers, so this draws 0 to 9 and picks a new speed on
        // a 0. A second number is drawn only then, so how many numbers a frame uses depends on
        // earlier draws; a change in update order would show in the final state.
        if (Random::range(0, 10) == 0) velocity = Random::range(-2.0f, 2.0f);
        // The velocity is in units per second; multiplying by the frame time gives the distance
        // for this frame.
        transform().translate({velocity * clock().frameTime, 0, 0});
    }
};

TEST(Determinism, SameSeedSameFramesSameState) {
    // Runs 20 drifters for 300 frames of a sixtieth of a second, five seconds in all, and returns
    // the hash with the full dump. The world ends with each call, so the runs follow one another
    // and never overlap.
    auto run = [](uint64_t seed) {
        World w(WorldOptions{STREETBRAWL_CONTENT_DIR, seed});
        for (int i = 0; i < 20; ++i) w.createObject("d" + std::to_string(i)).addComponent<Drifter>();
        for (int f = 0; f < 300; ++f) w.frame(1.0f / 60.0f);
        return std::make_pair(w.stateHash(), w.stateDump().dump());
    };
    const auto a = run(7);
    const auto b = run(7);
    const auto c = run(8);
    // The dump is compared as well as the hash because its text shows what differs, while a hash
    // only shows that something does.
    EXPECT_EQ(a.second, b.second);
    EXPECT_EQ(a.first, b.first);
    // Another seed has to change the outcome; otherwise equal results would also come from a seed
    // that is ignored.
    EXPECT_NE(a.first, c.first);
}

TEST(RandomNumbers, IntegersExcludeTheUpperBoundFloatsIncludeBoth) {
    World w;
    bool sawLow = false, sawHighMinusOne = false;
    // With three possible values and 2000 draws, missing 3 or 5 by chance is practically
    // impossible if the draws are even.
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::range(3, 6);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 6);
        sawLow |= v == 3;
        sawHighMinusOne |= v == 5;
        const float f = Random::range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        // The upper bound is allowed but not demanded, since hitting exactly 1.0 cannot be counted
        // on.
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_TRUE(sawLow && sawHighMinusOne);
    EXPECT_EQ(Random::range(4, 4), 4);  // an empty range gives its lower bound
}

}  // namespace
}  // namespace sb::test
