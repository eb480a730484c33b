// The level scene's two screen fades as the interface draws them, frame by frame: the scripted
// opening's fade darkens to black for the hand-over to the level and clears again, and the win's
// fade blends the street to black over a second before the results show. What is checked is the
// fade image's colour and the alpha of the triangles the interface drawer makes of it.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/ui_drawer.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/touch_driver.hpp"

#include "game/level/game_manager.hpp"
#include "game/names/tags.hpp"
#include "game/progression/game_data.hpp"
#include "game/register_game_types.hpp"

#include "tests/hud/real_level_fixture.hpp"
#include "tests/support/scene_search.hpp"
#include "tests/support/world_fixture.hpp"

namespace sb::test {
namespace {

class LevelFades : public RealLevelTest {
  protected:
    void start(int level) { openLevel(level); }

    SceneObject* byName(const std::string& name) { return findByName(world(), name); }

    // One frame of play, then the alpha the drawer gives the fade's triangles (-1: it drew none).
    // Nothing but what `mayShowAbove` starts (a path) is drawn over the fade.
    float frameAndDrawnAlpha(const Image& fade, const std::string& mayShowAbove = "") {
        frames(1);
        const UiDrawList& list = world().system<UiDrawer>().build({1280, 720});
        const UiDrawnElement* e = list.find(fade);
        if (!e) return -1.0f;
        const float a = list.vertices[e->firstVertex].color.a;
        for (size_t i = e->firstVertex; i < e->firstVertex + e->vertexCount; ++i)
            EXPECT_EQ(list.vertices[i].color, glm::vec4(0, 0, 0, a)) << "a fade is plain black";
        bool above = false;
        for (const UiDrawnElement& drawn : list.elements) {
            if (above) {
                const std::string path = drawn.graphic->object().path();
                EXPECT_TRUE(!mayShowAbove.empty() && path.rfind(mayShowAbove, 0) == 0)
                    << path << " draws over the fade";
            }
            above = above || drawn.graphic == &fade;
        }
        return a;
    }

    // The largest change of alpha between two drawn frames.
    static float largestStep(const std::vector<float>& alphas) {
        float step = 0.0f;
        for (size_t i = 1; i < alphas.size(); ++i) step = std::max(step, std::abs(alphas[i] - alphas[i - 1]));
        return step;
    }
};

TEST_F(LevelFades, TheOpeningsFadeDarkensForTheHandOverAndClearsAgain) {
    start(1);
    SceneObject* fadeObject = byName("CutSceneFade");
    ASSERT_NE(fadeObject, nullptr);
    const Image& fade = *fadeObject->getComponent<Image>();
    for (int frame = 0; frame < 4 * 60 && !fadeObject->activeInHierarchy(); ++frame) frames(1);
    ASSERT_TRUE(fadeObject->activeInHierarchy()) << "the scripted run never brought the fade";

    std::vector<float> drawn;
    float alphaWhenThePlayerCame = -1.0f;
    for (int frame = 0; frame < 2 * 60 && fadeObject->activeInHierarchy(); ++frame) {
        // The referee's signs, counting down meanwhile, stay readable over it.
        const float a = frameAndDrawnAlpha(fade, "IngameGui/CountdownSigns/");
        if (!fadeObject->activeInHierarchy()) break;
        if (a >= 0.0f) {
            EXPECT_FLOAT_EQ(a, fade.color.a);
        }
        drawn.push_back(std::max(a, 0.0f));
        if (alphaWhenThePlayerCame < 0.0f && world().findWithTag(tags::Player))
            alphaWhenThePlayerCame = drawn.back();
    }
    EXPECT_FALSE(fadeObject->activeInHierarchy()) << "the fade switches itself off";
    ASSERT_GT(drawn.size(), 30u);
    EXPECT_LT(drawn.front(), 0.1f) << "it starts from the street";
    EXPECT_GT(*std::max_element(drawn.begin(), drawn.end()), 0.95f) << "it reaches black";
    EXPECT_LT(drawn.back(), 0.1f) << "and clears before it goes";
    EXPECT_LT(largestStep(drawn), 0.08f) << "it blends, frame by frame";
    EXPECT_GT(alphaWhenThePlayerCame, 0.9f) << "the level is set up behind the darkest frames";
}

TEST_F(LevelFades, TheWinFadeBlendsTheStreetToBlackBeforeTheResults) {
    start(2);
    runFor(6.0);  // the referee's countdown
    for (SceneObject* enemy : world().findAllWithTag(tags::Enemy)) world().destroy(*enemy);
    *level::GameManager::waves_completed = true;
    SceneObject* fadeObject = byName("Fader");
    ASSERT_NE(fadeObject, nullptr);
    const Image& fade = *fadeObject->getComponent<Image>();

    std::vector<float> drawn;
    for (int frame = 0; frame < 2 * 60 && !byName("LevelSuccessPanel")->activeInHierarchy(); ++frame) {
        const float a = frameAndDrawnAlpha(fade);
        if (fadeObject->activeInHierarchy()) drawn.push_back(std::max(a, 0.0f));
    }
    EXPECT_TRUE(byName("LevelSuccessPanel")->activeInHierarchy()) << "the win shows its results";
    ASSERT_GT(drawn.size(), 50u) << "the fade takes about a second";
    EXPECT_TRUE(std::is_sorted(drawn.begin(), drawn.end())) << "it only darkens";
    EXPECT_GT(drawn.back(), 0.95f);
    EXPECT_LT(largestStep(drawn), 0.05f);
}

}  // namespace
}  // namespace sb::test
