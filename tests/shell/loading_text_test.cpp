// The loading panel: a scene loads in the background behind rising percentages, "99%" holds for 15
// frames once it is ready, then the new scene takes over; a restart loads the running scene again;
// opening the panel hides its extra objects; a scene that does not load closes the panel.
#include "game/shell/loading_text.hpp"

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

#include "game/shell/register_shell_types.hpp"

#include "tests/support/world_fixture.hpp"

namespace sb::test {
namespace {

using shell::loading_text;

const char* kPanelScene = R"({"objects": [
    {"name": "Marker"},
    {"name": "Panel", "active": false, "components": [
      {"type": "loading_text", "percentage_loaded": "pct", "loading_bar": "bar", "loading_bar_bg": "bg",
       "objs": ["tip"]}],
     "children": [
      {"id": "pct", "name": "Percentage", "components": [{"type": "Text"}]},
      {"id": "bar", "name": "Bar", "components": [{"type": "Image", "imageType": "Filled"}]},
      {"id": "bg", "name": "Background", "components": [{"type": "Image", "imageType": "Filled"}]},
      {"id": "tip", "name": "Tip"}]}]})";

class LoadingTextTest : public WorldTest {
  protected:
    LoadingTextTest() {
        shell::registerShellTypes();
        world().resources().addSource("scenes/panel_scene.json", kPanelScene);
        // Enough objects that the background load takes several frames.
        std::string objects;
        for (size_t i = 0; i < 3 * SceneManager::kObjectsPerFrame; ++i)
            objects += std::string(i ? "," : "") + R"({"name": "Crate)" + std::to_string(i) + R"("})";
        world().resources().addSource("scenes/big_scene.json", R"({"objects": [)" + objects + "]}");
    }
    void SetUp() override {
        ASSERT_TRUE(world().scenes().loadSceneNow("panel_scene"));
        frames(1);
    }
    SceneObject& panel() {
        // The panel starts switched off, so it is reached through the scene's roots.
        Scene& scene = world().activeScene();
        for (size_t i = 0; i < scene.rootCount(); ++i)
            if (scene.root(i).name() == "Panel") return scene.root(i);
        ADD_FAILURE() << "no panel";
        return scene.root(0);
    }
    // Opens the panel and sends it the message, as the interface does.
    Ref<loading_text> open(const char* message, Value arg = {}) {
        panel().setActive(true);
        world().send(panel(), message, arg);
        return panel().getComponent<loading_text>();
    }
    // Runs frames until the scene changes, recording the percentage shown after each one.
    std::vector<std::string> shownUntilSceneChange(Ref<loading_text> loader, int limit = 200) {
        std::vector<std::string> shown;
        for (int i = 0; i < limit && loader; ++i) {
            frames(1);
            if (loader && loader->percentage_loaded) shown.push_back(loader->percentage_loaded->text);
        }
        return shown;
    }
};

TEST_F(LoadingTextTest, ASceneLoadsBehindRisingPercentagesThenHoldsAtNinetyNineForFifteenFrames) {
    Ref<loading_text> loader = open("start_loading", Value("big_scene"));
    const std::vector<std::string> shown = shownUntilSceneChange(loader);

    ASSERT_FALSE(loader);  // the panel went with its scene
    EXPECT_EQ(world().scenes().activeSceneName(), "big_scene");
    ASSERT_NE(world().find("Crate0"), nullptr);

    std::vector<int> rising;
    int held = 0;
    for (const std::string& text : shown) {
        ASSERT_FALSE(text.empty());
        ASSERT_EQ(text.back(), '%');
        if (text == "99%")
            ++held;
        else if (held == 0)
            rising.push_back(std::stoi(text.substr(0, text.size() - 1)));
    }
    // The hold's 15 frames and the frame that lets the scene in, which starts at the next one.
    EXPECT_EQ(held, loading_text::kReadyFrames + 1);
    ASSERT_GE(rising.size(), 3u);
    EXPECT_TRUE(std::is_sorted(rising.begin(), rising.end()));
    EXPECT_LT(rising.front(), rising.back());
    EXPECT_LT(rising.back(), 100);
}

TEST_F(LoadingTextTest, TheBarsFollowTheProgressAndFillWhenTheSceneMayStart) {
    Ref<loading_text> loader = open("start_loading", Value("big_scene"));
    Image& bar = *loader->loading_bar;
    Image& background = *loader->loading_bar_bg;
    frames(3);
    EXPECT_GT(bar.fillAmount(), 0.0f);
    EXPECT_LT(bar.fillAmount(), 0.9f);
    EXPECT_FLOAT_EQ(background.fillAmount(), bar.fillAmount());

    while (loader && !loader->loaded) {
        if (loader->percentage_loaded->text == "99%") {
            EXPECT_FLOAT_EQ(bar.fillAmount(), 0.98f);
        }
        frames(1);
    }
    ASSERT_TRUE(loader);  // allowed to start, it takes over at the next frame
    EXPECT_FLOAT_EQ(bar.fillAmount(), 1.0f);
    EXPECT_FLOAT_EQ(background.fillAmount(), 1.0f);
    frames(1);
    EXPECT_EQ(world().scenes().activeSceneName(), "big_scene");
}

TEST_F(LoadingTextTest, ARestartLoadsTheRunningSceneAgain) {
    world().find("Marker")->setActive(false);
    Ref<loading_text> loader = open("start_loading_loaded");
    shownUntilSceneChange(loader);
    EXPECT_FALSE(loader);
    EXPECT_EQ(world().scenes().activeSceneName(), "panel_scene");
    EXPECT_NE(world().find("Marker"), nullptr);  // a fresh copy of the scene
}

TEST_F(LoadingTextTest, OpeningThePanelHidesItsObjectsAndCountsFrames) {
    panel().setActive(true);
    loading_text& loader = *panel().getComponent<loading_text>();
    EXPECT_FALSE(loader.objs.front()->activeSelf());
    EXPECT_FALSE(loader.loaded);
    loader.onlick_next_pressed();
    EXPECT_FALSE(loader.next_pressed);  // only once loaded
    frames(16);
    EXPECT_EQ(loader.changer, 2);
}

TEST_F(LoadingTextTest, AnUnknownSceneLeavesTheRunningSceneInPlaceAndClosesThePanel) {
    Ref<loading_text> loader = open("start_loading", Value("no_such_scene"));
    frames(5);
    EXPECT_TRUE(loader);
    EXPECT_EQ(world().scenes().activeSceneName(), "panel_scene");
    EXPECT_FALSE(loader->loaded);
    EXPECT_FALSE(panel().activeSelf()) << "the screen under the panel can be used again";
    EXPECT_TRUE(world().find("Marker"));
}

}  // namespace
}  // namespace sb::test
