/*
 * Drives hit point changes through small JSON scenes and checks what follows from them: the stored
 * numbers, the static change event, the calls to Death, the tags and the HUD. The fixture
 * registers the component types before it loads a scene, because the JSON names them as strings.
 * Frames must then run before a test acts, since units find their bars and announce their starting
 * health in the first one. The accessors look objects up by name on each call, so they follow
 * whichever scene is loaded. A watcher component records the event, so tests can check both how
 * many announcements were made and the fraction each one carried.
 */
#include "game/fighters/health_system.hpp"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_types.hpp"

#include "game/fighters/register_fighter_types.hpp"
#include "game/hud/ui_hud_health_bar.hpp"
#include "game/names/tags.hpp"

#include "tests/support/world_fixture.hpp"

namespace sb::test {
namespace {

using fighters::HealthSystem;
using fighters::IEnemyHealthInfo;
using hud::UIHUDHealthBar;

// Nothing in the tests calls Death directly. The count rises because the damage code reaches the
// method through the operation name registered in describe, so that string must stay "Death".
class DeathListener : public Component {
    REFLECT_TYPE(DeathListener, Component)
  public:
    int deaths = 0;
    void Death() { ++deaths; }
    static void describe(TypeBuilder<DeathListener>& t) { t.op("Death", &DeathListener::Death); }
};

// Stands in for an enemy's fighting component: the HUD bar it found and its name.
class TestEnemy : public Component, public IEnemyHealthInfo {
    REFLECT_TYPE(TestEnemy, Component)
  public:
    // Filled by the scene loader from the id "ebar". The health system gets the enemy's bar
    // through this component and not by a tag search.
    Ref<SceneObject> bar;
    std::string enemyName;
    SceneObject* enemyHealthBarObject() const override { return bar.get(); }
    const std::string& enemyDisplayName() const override { return enemyName; }
    static void describe(TypeBuilder<TestEnemy>& t) {
        // Declaring the interface to the type system is what lets the health code find this
        // component without knowing the test's own class.
        t.field("bar", &TestEnemy::bar)
            .field("enemyName", &TestEnemy::enemyName)
            .implements<IEnemyHealthInfo>();
    }
};

// Writes down every health change it hears.
class HealthWatcher : public Component {
    REFLECT_TYPE(HealthWatcher, Component)
  public:
    std::vector<std::pair<std::string, float>> heard;
    // The event is a static member shared by all units and outlives a single scene, so the watcher
    // joins and leaves it along with its own activation.
    void onActivate() override { HealthSystem::onHealthChange.subscribe(*this, &HealthWatcher::Heard); }
    void onDeactivate() override { HealthSystem::onHealthChange.unsubscribe(*this); }
    // The name is copied into a string, so a record stays readable after its object is gone. A
    // null object is written down as "null" and not dereferenced.
    void Heard(float percentage, SceneObject* GO) {
        heard.emplace_back(GO ? GO->name() : "null", percentage);
    }
};

// A HUD with the player's bar and both displays, a watcher, the hero (100 hp) and a thug (10 hp).
constexpr const char* kArena = R"([
    {"name": "HUD", "children": [
        {"name": "PlayerBar", "tag": "health_bar", "components": [{"type": "Image"}]},
        {"id": "ebar", "name": "EnemyBar", "components": [{"type": "Image"}]},
        {"id": "pslider", "name": "PlayerSlider", "components": [{"type": "Slider"}]},
        {"id": "pname", "name": "PlayerNameText", "components": [{"type": "Text"}]},
        {"id": "portrait", "name": "Portrait", "components": [{"type": "Image"}]},
        {"id": "eslider", "name": "EnemySlider", "components": [{"type": "Slider"}]},
        {"id": "ename", "name": "EnemyNameText", "components": [{"type": "Text", "text": "?"}]},
        {"name": "PlayerDisplay", "components": [{"type": "UIHUDHealthBar", "isPlayer": true,
            "HpSlider": "pslider", "nameField": "pname", "playerPortrait": "portrait"}]},
        {"name": "EnemyDisplay", "components": [{"type": "UIHUDHealthBar", "HpSlider": "eslider",
            "nameField": "ename"}]}]},
    {"name": "Watcher", "components": [{"type": "HealthWatcher"}]},
    {"name": "Hero", "tag": "Player", "components": [
        {"type": "HealthSystem", "MaxHp": 100, "CurrentHp": 100, "PlayerName": "Max", "HUDPortrait": "portrait_max"},
        {"type": "DeathListener"}]},
    {"name": "Thug", "tag": "Enemy", "components": [
        {"type": "HealthSystem", "MaxHp": 10, "CurrentHp": 10},
        {"type": "TestEnemy", "bar": "ebar", "enemyName": "Bruno"}, {"type": "DeathListener"}]}
])";

constexpr glm::vec4 kRed{1, 0, 0, 1};
constexpr glm::vec4 kWhite{1, 1, 1, 1};

// Shared set-up and short accessors for the health tests. The accessors dereference what they find
// without a check, so a test may only ask for objects and components that its scene contains.
class Health : public WorldTest {
  protected:
    void SetUp() override {
        fighters::registerFighterTypes();
        // These calls are made for their side effect and the result is dropped: the type becomes
        // known by name, so it has to happen before a scene mentions it.
        typeOf<UIHUDHealthBar>();
        typeOf<DeathListener>();
        typeOf<TestEnemy>();
        typeOf<HealthWatcher>();
        registerUiTypes();
        // The hero's HUDPortrait names this sprite, so its description must be among the resources
        // before the arena's first frame puts it into the portrait image.
        world().resources().addSource("sprites/portrait_max.json",
                                      R"({"texture": "ui/max.png", "size": [64, 64]})");
    }
    bool load(const std::string& objects) {
        // The text passed in must be a JSON array, as it becomes the value of "objects". Each call
        // reuses the same path, so a later load in one test reads the newer text.
        world().resources().addSource("scenes/health.json", R"({"objects": )" + objects + "}");
        return world().scenes().loadSceneNow("health");
    }
    // Loads the arena and runs its first frames.
    void startArena() {
        // ASSERT_TRUE leaves the function it stands in, which is why this helper has to return
        // void.
        ASSERT_TRUE(load(kArena));
        // The first frame binds the bars and announces starting health; by the end of the second
        // the enemy display has hidden itself. Tests can therefore take a visible enemy slider as
        // a sign of a new hit.
        frames(2);
        // Drops the starting announcements, so a count taken later covers only the changes the
        // test made.
        watcher().heard.clear();
    }
    HealthSystem& health(const char* unit) { return *world().find(unit)->getComponent<HealthSystem>(); }
    int deaths(const char* unit) { return world().find(unit)->getComponent<DeathListener>()->deaths; }
    HealthWatcher& watcher() { return *world().find("Watcher")->getComponent<HealthWatcher>(); }
    // Finds hidden children too, which the checks that a slider is inactive depend on.
    SceneObject& hud(const char* child) { return *world().find("HUD")->findChild(child); }
    float fill(const char* bar) { return hud(bar).getComponent<Image>()->fillAmount(); }
    glm::vec4 colour(const char* bar) { return hud(bar).getComponent<Image>()->color; }
    float slider(const char* name) { return hud(name).getComponent<Slider>()->value(); }
    std::string text(const char* name) { return hud(name).getComponent<Text>()->text; }
};

// The unit has no tag and the scene has no HUD, so this covers the arithmetic and announcements
// alone.
TEST_F(Health, DamageKeepsHitPointsWithinRangeAndAnnouncesDeathPerCall) {
    struct Case {
        const char* what;
        int maxHp, currentHp, damage;
        bool invulnerable;
        // Deaths are counted per call and not per life: a unit already at 0 that takes 3 more
        // announces once again, while an invulnerable unit at 0 announces nothing.
        int hpAfter, deaths;
        // The expected fraction is hit points after the call divided by the maximum: 20 - 5 leaves
        // 15, and 15 / 20 is 0.75. An invulnerable unit still reports, here 12 / 20 = 0.6.
        float reported;
    };
    const Case cases[] = {
        {"ordinary hit", 20, 20, 5, false, 15, 0, 0.75f},
        {"more than is left", 20, 4, 9, false, 0, 1, 0.0f},
        {"exactly what is left", 20, 5, 5, false, 0, 1, 0.0f},
        {"already at zero", 20, 0, 3, false, 0, 1, 0.0f},
        {"the fire's damage", 20, 20, 600000, false, 0, 1, 0.0f},
        {"negative damage stops at the maximum", 20, 18, -5, false, 20, 0, 1.0f},
        {"invulnerable", 20, 12, 50, true, 12, 0, 0.6f},
        {"invulnerable at zero", 20, 0, 5, true, 0, 0, 0.0f},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(load(R"([{"name": "Watcher", "components": [{"type": "HealthWatcher"}]},
            {"name": "Unit", "components": [{"type": "DeathListener"}, {"type": "HealthSystem", "MaxHp": )" +
                         std::to_string(c.maxHp) + R"(, "CurrentHp": )" + std::to_string(c.currentHp) +
                         R"(, "invulnerable": )" + (c.invulnerable ? "true" : "false") + "}]}]"))
            << c.what;
        frames(1);
        watcher().heard.clear();
        health("Unit").SubstractHealth(c.damage);
        EXPECT_EQ(health("Unit").CurrentHp, c.hpAfter) << c.what;
        EXPECT_EQ(deaths("Unit"), c.deaths) << c.what;
        // The float copies are written even when the damage is refused, so the invulnerable unit
        // at 12 must show 12.0 here.
        EXPECT_FLOAT_EQ(health("Unit").currentHp_Float, static_cast<float>(c.hpAfter)) << c.what;
        EXPECT_FLOAT_EQ(health("Unit").maxHp_Float, static_cast<float>(c.maxHp)) << c.what;
        // Stops the test before heard[0] is read from an empty list, and shows that one call makes
        // exactly one announcement.
        ASSERT_EQ(watcher().heard.size(), 1u) << c.what;
        EXPECT_EQ(watcher().heard[0].first, "Unit") << c.what;
        EXPECT_FLOAT_EQ(watcher().heard[0].second, c.reported) << c.what;
    }
}

TEST_F(Health, FirstFrameAnnouncesHealthAndFindsTheBarsAndDisplays) {
    ASSERT_TRUE(load(kArena));
    frames(1);
    // Both units start full, 100 of 100 and 10 of 10, and are heard in the order in which the
    // scene lists them.
    EXPECT_EQ(watcher().heard, (std::vector<std::pair<std::string, float>>{{"Hero", 1.0f}, {"Thug", 1.0f}}));
    EXPECT_EQ(health("Hero").Health_Bar.get(), &hud("PlayerBar"));
    EXPECT_EQ(health("Thug").HealthBarEnemy.get(), &hud("EnemyBar"));
    // The bar tagged "health_bar" belongs to the player alone; an enemy's bar is kept in the
    // separate HealthBarEnemy reference.
    EXPECT_EQ(health("Thug").Health_Bar.get(), nullptr);
    EXPECT_EQ(hud("Portrait").getComponent<Image>()->sprite.name(), "portrait_max");
    EXPECT_EQ(text("PlayerNameText"), "Max");
    EXPECT_FLOAT_EQ(slider("PlayerSlider"), 1.0f);

    // The enemy display hides itself after one frame.
    EXPECT_TRUE(hud("EnemySlider").activeSelf());
    frames(2);
    EXPECT_FALSE(hud("EnemySlider").activeSelf());
    EXPECT_EQ(text("EnemyNameText"), "");
}

TEST_F(Health, AnEnemyThatDiesIsRetaggedAndItsBarStaysEmpty) {
    startArena();
    health("Thug").SubstractHealth(4);
    EXPECT_FLOAT_EQ(fill("EnemyBar"), 0.6f);
    EXPECT_TRUE(hud("EnemySlider").activeSelf());  // a hit enemy shows the enemy display
    EXPECT_FLOAT_EQ(slider("EnemySlider"), 0.6f);
    EXPECT_EQ(text("EnemyNameText"), "Bruno");

    // Only 6 points are left, so 7 takes the unit to 0 and not to -1.
    health("Thug").SubstractHealth(7);
    SceneObject& thug = *world().find("Thug");
    EXPECT_EQ(thug.tag(), tags::dead);
    EXPECT_EQ(world().findWithTag(tags::Enemy), nullptr);
    EXPECT_EQ(deaths("Thug"), 1);
    EXPECT_FLOAT_EQ(fill("EnemyBar"), 0.0f);
    EXPECT_EQ(watcher().heard.back(), (std::pair<std::string, float>{"Thug", 0.0f}));
    // The watcher heard 0 but the slider kept 0.6, so the unit must already be retagged when the
    // change is announced. Announcing first would move the slider to 0.
    EXPECT_FLOAT_EQ(slider("EnemySlider"),
                    0.6f);  // the display only follows objects tagged "Enemy"

    // A value the dead unit would never write itself, so a stray refresh would show up as 0.
    hud("EnemyBar").getComponent<Image>()->setFillAmount(0.5f);  // the HUD's bar now shows another enemy
    health("Thug").SubstractHealth(1);
    EXPECT_EQ(deaths("Thug"), 2);             // announced again; the receivers ignore repeats
    EXPECT_FLOAT_EQ(fill("EnemyBar"), 0.5f);  // a dead unit leaves the bar alone
    EXPECT_EQ(deaths("Hero"), 0);
}

TEST_F(Health, ThePlayersBarTurnsRedOnDamageOnly) {
    startArena();
    // 100 - 80 leaves 20, a fraction of 0.2, which is below the 0.3 limit for red.
    health("Hero").SubstractHealth(80);
    EXPECT_FLOAT_EQ(fill("PlayerBar"), 0.2f);
    EXPECT_EQ(colour("PlayerBar"), kRed);
    EXPECT_FLOAT_EQ(slider("PlayerSlider"), 0.2f);

    // Healing refreshes the fill and the slider but not the colour, which is chosen when damage is
    // dealt. At 0.5 the bar is still red, and the next hit, down to 0.4, turns it white.
    health("Hero").AddHealth(30);  // a medic kit
    EXPECT_EQ(health("Hero").CurrentHp, 50);
    EXPECT_FLOAT_EQ(fill("PlayerBar"), 0.5f);
    EXPECT_EQ(colour("PlayerBar"), kRed);  // stays red until the next hit
    EXPECT_FLOAT_EQ(slider("PlayerSlider"), 0.5f);

    health("Hero").SubstractHealth(10);
    EXPECT_FLOAT_EQ(fill("PlayerBar"), 0.4f);
    EXPECT_EQ(colour("PlayerBar"), kWhite);

    health("Hero").SubstractHealth(11);  // 29 of 100 is under 0.3
    EXPECT_EQ(colour("PlayerBar"), kRed);
    EXPECT_FALSE(hud("EnemySlider").activeSelf());  // the enemy display ignores the player
}

TEST_F(Health, HealingStopsAtTheMaximumAndDoesNotUndoADeath) {
    startArena();
    health("Hero").AddHealth(1000);
    EXPECT_EQ(health("Hero").CurrentHp, 100);
    EXPECT_FLOAT_EQ(fill("PlayerBar"), 1.0f);

    health("Hero").SubstractHealth(250);
    ASSERT_EQ(deaths("Hero"), 1);
    // A heal after death counts up from 0, giving 30 of 100. The player keeps its tag through
    // death, unlike an enemy, so its displays go on following it.
    health("Hero").AddHealth(30);
    EXPECT_EQ(health("Hero").CurrentHp, 30);
    EXPECT_EQ(deaths("Hero"), 1);
    EXPECT_EQ(world().find("Hero")->tag(), tags::Player);
    EXPECT_FLOAT_EQ(watcher().heard.back().second, 0.3f);
    // The float copies follow damage only.
    EXPECT_FLOAT_EQ(health("Hero").currentHp_Float, 0.0f);

    // Exactly the thug's 10 points, so it dies and is retagged. The heal then raises the number to
    // 5, but the bar is not redrawn to 0.5 because the unit is tagged dead.
    health("Thug").SubstractHealth(10);
    health("Thug").AddHealth(5);
    EXPECT_EQ(health("Thug").CurrentHp, 5);
    EXPECT_EQ(world().find("Thug")->tag(), tags::dead);  // nothing revives the unit
    EXPECT_FLOAT_EQ(fill("EnemyBar"), 0.0f);
}

TEST_F(Health, AnInvulnerableUnitStillRefreshesItsDisplays) {
    startArena();
    health("Hero").SubstractHealth(90);
    health("Hero").invulnerable = true;
    // Set wrong on purpose: the refused blow changes no hit points, so only a real redraw can
    // bring the fill back to 10 / 100 = 0.1.
    hud("PlayerBar").getComponent<Image>()->setFillAmount(1.0f);
    health("Hero").SubstractHealth(50);
    EXPECT_EQ(health("Hero").CurrentHp, 10);
    EXPECT_FLOAT_EQ(fill("PlayerBar"), 0.1f);
    EXPECT_EQ(colour("PlayerBar"), kRed);
    EXPECT_EQ(watcher().heard.back().first, "Hero");
    EXPECT_FLOAT_EQ(watcher().heard.back().second, 0.1f);
    EXPECT_EQ(deaths("Hero"), 0);
}

TEST_F(Health, TheEnemyDisplayHidesTwoSecondsAfterShowingZero) {
    startArena();
    // An invulnerable enemy at 0 keeps its tag, so the display sees exactly 0.
    health("Thug").SubstractHealth(10);
    // The killing blow retagged the thug, so the tag is put back by hand. With invulnerability on,
    // the next hit announces 0 without a death, and so without a second retagging.
    world().find("Thug")->setTag(tags::Enemy);
    health("Thug").invulnerable = true;
    health("Thug").SubstractHealth(1);
    EXPECT_TRUE(hud("EnemySlider").activeSelf());
    EXPECT_FLOAT_EQ(slider("EnemySlider"), 0.0f);
    // 1.9 s is just short of the two seconds and the further 0.2 s goes just past them, so the
    // check does not hang on a single frame.
    runFor(1.9);
    EXPECT_TRUE(hud("EnemySlider").activeSelf());
    runFor(0.2);
    EXPECT_FALSE(hud("EnemySlider").activeSelf());
    EXPECT_EQ(text("EnemyNameText"), "");
}

TEST_F(Health, ADeactivatedDisplayHearsNothing) {
    startArena();
    hud("PlayerDisplay").setActive(false);
    health("Hero").SubstractHealth(40);
    EXPECT_FLOAT_EQ(slider("PlayerSlider"), 1.0f);
    hud("PlayerDisplay").setActive(true);
    // The slider takes the announced fraction and does not subtract the blow. The missed 40
    // therefore shows up with this hit: 100 - 40 - 10 leaves 50, or 0.5.
    health("Hero").SubstractHealth(10);
    EXPECT_FLOAT_EQ(slider("PlayerSlider"), 0.5f);
}

TEST_F(Health, DamageAndHealingAreNamedOperations) {
    startArena();
    // Calls the method by its registered name with an int argument, 100 - 25 + 5 = 80, and each
    // call makes its own announcement.
    send(*world().find("Hero"), "SubstractHealth", 25);
    send(*world().find("Hero"), "AddHealth", 5);
    EXPECT_EQ(health("Hero").CurrentHp, 80);
    EXPECT_EQ(watcher().heard.size(), 2u);
}

TEST_F(Health, HitPointsOutsideTheirRangeInSceneDataAreReported) {
    // Capturing starts before the load, so reports made while loading and in the first frame are
    // both caught.
    LogCapture log;
    ASSERT_TRUE(load(R"([{"name": "Watcher", "components": [{"type": "HealthWatcher"}]},
        {"name": "Giant", "components": [{"type": "HealthSystem", "MaxHp": 20, "CurrentHp": 50}]},
        {"name": "Ghost", "components": [{"type": "HealthSystem", "MaxHp": 0, "CurrentHp": 0}]}])"));
    frames(1);
    EXPECT_TRUE(log.contains("HealthSystem of \"Giant\": CurrentHp 50 is outside 0..20; using 20"));
    EXPECT_TRUE(log.contains(
        "HealthSystem of \"Ghost\": MaxHp must be above 0, got 0; the unit has no health to lose"));
    EXPECT_EQ(health("Giant").CurrentHp, 20);
    // With a maximum of 0 the plain fraction would be 0 / 0, so this hit exercises the case where
    // a division has to be avoided.
    health("Ghost").SubstractHealth(1);
    EXPECT_EQ(health("Ghost").CurrentHp, 0);
    EXPECT_FLOAT_EQ(watcher().heard.back().second, 0.0f);  // a number, not NaN
}

TEST_F(Health, MissingBarsAreSkipped) {
    ASSERT_TRUE(load(R"([{"name": "Watcher", "components": [{"type": "HealthWatcher"}]},
        {"name": "PlainBar", "tag": "health_bar"},
        {"name": "Hero", "tag": "Player", "components": [{"type": "HealthSystem"}]},
        {"name": "Thug", "tag": "Enemy", "components": [{"type": "HealthSystem"}]}])"));
    frames(1);
    watcher().heard.clear();
    // Created after the first frame, so the empty log speaks only for the three calls below.
    LogCapture log;
    health("Hero").SubstractHealth(15);  // the bar object has no image
    health("Hero").AddHealth(5);
    health("Thug").SubstractHealth(25);  // no enemy component, so no bar either
    // The scene gives no numbers, so the defaults apply: 20 - 15 + 5 = 10. The same 20 points make
    // the blow of 25 fatal for the thug.
    EXPECT_EQ(health("Hero").CurrentHp, 10);
    EXPECT_EQ(world().find("Thug")->tag(), tags::dead);
    EXPECT_EQ(watcher().heard.size(), 3u);
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
}  // namespace sb::test
