// The level's HUD as a player sees it once the fight is on: on a 1280x720 window, on 4:3 tablets and
// on phone-shaped screens up to 2400x1080 none of the bars, buttons and the joystick lie on one
// another or leave the screen, and the portraits show the chosen fighter (in its colours, by fighter number)
// and an enemy bust that comes and goes with the enemy's bar.
#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/shape_renderer.hpp"
#include "engine/render/ui_drawer.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/touch_driver.hpp"

#include "game/fighters/control_glow.hpp"
#include "game/fighters/health_system.hpp"
#include "game/fighters/joy_stick_handler.hpp"
#include "game/names/tags.hpp"
#include "game/progression/game_data.hpp"
#include "game/progression/pref_keys.hpp"
#include "game/register_game_types.hpp"

#include "tests/hud/real_level_fixture.hpp"
#include "tests/support/scene_search.hpp"
#include "tests/support/world_fixture.hpp"

namespace sb::test {
namespace {

class LevelHud : public RealLevelTest {
  protected:
    // Level 2 (no scripted opening) through its countdown, with fighter `fighter`.
    void fight(int fighter = 1) {
        openLevel(2, fighter);
        runFor(6.0);
    }

    SceneObject* byName(const std::string& name) { return findByName(world(), name); }
};

bool overlap(const UiRect& a, const UiRect& b) {
    const glm::vec2 lo = glm::max(a.min, b.min), hi = glm::min(a.max(), b.max());
    return hi.x - lo.x > 0.5f && hi.y - lo.y > 0.5f;
}

// Every element of the fight's HUD, each with what is drawn on it (badges stick out of their button).
const char* const kHudElements[] = {
    "PlayerHealthBar", "EnemyHealthBar", "LevelBar",      "ClockText", "PauseButton",    "HelpButton",
    "JoyStickPanel",   "Punch",          "Kick",          "Jump",      "Defend",         "GrabCombo",
    "MagicKick",       "ButtKick",       "MedicKit",      "PowerKill", "GrabComboChain", "Run",
    "AllinOne",        "RunPunch",       "RunUpPowerKill"};

TEST_F(LevelHud, NothingLiesOnAnythingElseFromAWindowToAWidePhone) {
    fight();
    for (const glm::ivec2 screen :
         {glm::ivec2(1280, 720), glm::ivec2(1920, 1080), glm::ivec2(2400, 1080), glm::ivec2(2340, 1080),
          glm::ivec2(1600, 720), glm::ivec2(960, 720), glm::ivec2(1024, 768), glm::ivec2(1680, 720)}) {
        SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y));
        world().system<UiDrawer>().build(screen);  // lays the canvases out for this screen
        struct Placed {
            std::string name;
            UiRect box;
        };
        std::vector<Placed> placed;
        for (const char* name : kHudElements) {
            SceneObject* o = byName(name);
            ASSERT_NE(o, nullptr) << name;
            if (!o->activeInHierarchy()) continue;  // a button its guard keeps off takes no room
            // The element's own box and every drawn child's (a count badge sticks out of its button).
            std::function<void(SceneObject&, UiRect&)> grow = [&](SceneObject& at, UiRect& box) {
                if (!at.activeInHierarchy()) return;
                if (auto* rt = at.getComponent<RectTransform>(); rt && at.getComponent<Image>()) {
                    const UiRect r = rt->screenRect();
                    const glm::vec2 lo = glm::min(box.min, r.min), hi = glm::max(box.max(), r.max());
                    box = {lo, hi - lo};
                }
                for (size_t i = 0; i < at.childCount(); ++i) grow(at.child(i), box);
            };
            UiRect box = o->getComponent<RectTransform>()->screenRect();
            if (std::string(name) != "JoyStickPanel") grow(*o, box);  // the panel is the stick's reach
            EXPECT_GE(box.min.x, -0.5f) << name;
            EXPECT_GE(box.min.y, -0.5f) << name;
            EXPECT_LE(box.max().x, static_cast<float>(screen.x) + 0.5f) << name;
            EXPECT_LE(box.max().y, static_cast<float>(screen.y) + 0.5f) << name;
            placed.push_back({name, box});
        }
        for (size_t i = 0; i < placed.size(); ++i)
            for (size_t j = i + 1; j < placed.size(); ++j)
                EXPECT_FALSE(overlap(placed[i].box, placed[j].box))
                    << placed[i].name << " and " << placed[j].name;
    }
}

// How far a fighter's drawn body reaches below and above its feet (its root), standing.
struct Reach {
    float below = std::numeric_limits<float>::max();
    float above = std::numeric_limits<float>::lowest();
};
void reachOf(SceneObject& o, float feet, Reach& r) {
    for (ShapeRenderer* shape : o.getComponents<ShapeRenderer>()) {
        const Bounds b = shape->bounds();
        r.below = std::min(r.below, b.min().y - feet);
        r.above = std::max(r.above, b.max().y - feet);
    }
    for (size_t i = 0; i < o.childCount(); ++i) reachOf(o.child(i), feet, r);
}

// The brightest a control gets: pressed for a button that lights up, under the thumb for the
// joystick, else as it is drawn.
float brightest(SceneObject& o, const Graphic& g) {
    if (const auto* glow = o.getComponent<fighters::ControlGlow>())
        return std::max(glow->restAlpha, glow->pressedAlpha);
    for (SceneObject* at = &o; at; at = at->parent())
        if (const auto* stick = at->getComponent<fighters::Joy_Stick_Handler>())
            return std::max({g.color.a, stick->activeAlpha, stick->idleAlpha});
    return g.color.a;
}

TEST_F(LevelHud, NoControlBrighterThanHalfCoversTheFightLaneOnAnyScreenShape) {
    fight();
    // The band every fighter kind covers standing on the fight line where the player stands, from
    // the lowest foot to the highest head: the lane the fight plays in, whoever comes along.
    SceneObject* player = world().findWithTag(tags::Player);
    ASSERT_NE(player, nullptr);
    Reach lane;
    for (const char* kind : {"Player1", "Player2", "Player3", "Player4", "Enemy_Thug", "Enemy_Boxer",
                             "Enemy_Kicker", "Enemy_Brute"}) {
        const glm::vec3 away(0.0f, -500.0f, 0.0f);
        SceneObject* fighter = world().instantiate(kind, away);
        ASSERT_NE(fighter, nullptr) << kind;
        SceneObject* model = fighter->findChild("Model");
        ASSERT_NE(model, nullptr) << kind;
        reachOf(*model, away.y, lane);
        world().destroy(*fighter);
    }
    Camera* camera = Camera::main(world());
    ASSERT_NE(camera, nullptr);
    const glm::vec3 feet = player->transform().position();

    SceneObject* controls = byName("Controls");
    ASSERT_NE(controls, nullptr);
    for (const glm::ivec2 screen : {glm::ivec2(960, 720), glm::ivec2(1280, 720), glm::ivec2(1680, 720)}) {
        const std::string shape = std::to_string(screen.x) + "x" + std::to_string(screen.y);
        SCOPED_TRACE(shape);
        camera->setAspect(static_cast<float>(screen.x) / static_cast<float>(screen.y));
        const float h = static_cast<float>(screen.y);
        const float laneLo = camera->worldToViewport(feet + glm::vec3(0.0f, lane.below, 0.0f)).y * h;
        const float laneHi = camera->worldToViewport(feet + glm::vec3(0.0f, lane.above, 0.0f)).y * h;
        const float standing = camera->worldToViewport(feet + glm::vec3(0.0f, 1.8f, 0.0f)).y * h -
                               camera->worldToViewport(feet).y * h;
        EXPECT_GT(standing / h, 0.28f) << "a 1.8 m fighter stands about a third of the screen's height";
        EXPECT_LT(standing / h, 0.40f);
        RecordProperty("lane_" + shape,
                       std::to_string(1.0f - laneHi / h) + ".." + std::to_string(1.0f - laneLo / h));

        // Every control of every set (the fists', the sword's, the bat's and the gun's), each shown
        // in turn as the game shows it.
        for (const char* set :
             {"FightingControls", "SwordControls", "BaseBallBatControls", "ShootingControls"}) {
            SceneObject* controlSet = byName(set);
            ASSERT_NE(controlSet, nullptr) << set;
            const bool wasShown = controlSet->activeSelf();
            controlSet->setActive(true);
            world().system<UiDrawer>().build(screen);
            std::function<void(SceneObject&)> check = [&](SceneObject& o) {
                if (!o.activeInHierarchy()) return;
                const auto* graphic = o.getComponent<Graphic>();
                auto* rt = o.getComponent<RectTransform>();
                if (graphic && rt && brightest(o, *graphic) > 0.5f) {
                    const UiRect r = rt->screenRect();
                    EXPECT_TRUE(r.max().y <= laneLo || r.min.y >= laneHi)
                        << o.name() << " (" << r.min.y << ".." << r.max().y << ") lies on the fight lane ("
                        << laneLo << ".." << laneHi << ")";
                }
                for (size_t i = 0; i < o.childCount(); ++i) check(o.child(i));
            };
            check(*controls);
            controlSet->setActive(wasShown);
        }
    }
}

TEST_F(LevelHud, TheHudKeepsItsHeightAndWiderScreensGetRoomAtTheSides) {
    fight();
    for (const glm::ivec2 screen : {glm::ivec2(1280, 720), glm::ivec2(2400, 1080)}) {
        world().system<UiDrawer>().build(screen);
        const UiRect punch = byName("Punch")->getComponent<RectTransform>()->screenRect();
        const float scale = static_cast<float>(screen.y) / 720.0f;
        EXPECT_NEAR(punch.size.y, 110.0f * scale, 0.01f) << screen.x << "x" << screen.y;
        EXPECT_NEAR(static_cast<float>(screen.x) - punch.max().x, (80.0f - 55.0f) * scale, 0.01f)
            << "buttons keep to the right edge";
    }
}

struct FighterPortrait {
    int fighter;
    const char* portrait;
    const char* name;
};

class PlayerPortrait : public LevelHud, public ::testing::WithParamInterface<FighterPortrait> {};

TEST_P(PlayerPortrait, ShowsTheChosenFightersBustAndName) {
    const FighterPortrait c = GetParam();
    fight(c.fighter);
    const Image& portrait = *byName("PlayerHealthBar_Portrait")->getComponent<Image>();
    ASSERT_TRUE(portrait.sprite);
    EXPECT_EQ(portrait.sprite.name(), c.portrait);
    EXPECT_EQ(byName("PlayerHealthBar_Name")->getComponent<Text>()->text, c.name);
}

INSTANTIATE_TEST_SUITE_P(Fighters, PlayerPortrait,
                         ::testing::Values(FighterPortrait{1, "portrait_1", "Rex"},
                                           FighterPortrait{2, "portrait_2", "Mia"},
                                           FighterPortrait{3, "portrait_3", "Kenji"},
                                           FighterPortrait{4, "portrait_4", "Tank"}));

TEST_F(LevelHud, TheEnemyBustShowsWithTheEnemysBarOnly) {
    fight();
    SceneObject* bust = byName("EnemyHealthBar_Portrait");
    ASSERT_NE(bust, nullptr);
    EXPECT_EQ(bust->getComponent<Image>()->sprite.name(), "portrait_enemy");
    EXPECT_FALSE(bust->activeInHierarchy()) << "no enemy has been hit yet";
    SceneObject* enemy = world().findWithTag(tags::Enemy);
    ASSERT_NE(enemy, nullptr);
    enemy->getComponent<fighters::HealthSystem>()->SubstractHealth(1);
    frames(1);
    EXPECT_TRUE(bust->activeInHierarchy()) << "a hit enemy shows its bar and bust";
}

}  // namespace
}  // namespace sb::test
