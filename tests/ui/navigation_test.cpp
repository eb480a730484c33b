#include <gtest/gtest.h>

#include "engine/ui/button.hpp"
#include "engine/ui/slider.hpp"

#include "tests/ui/ui_fixture.hpp"

namespace sb::test {
namespace {

class Navigation : public UiTest {
  protected:
    // A menu of two rows:  A B C  (top)
    //                      D E F  (bottom; E is offset to the right and F is disabled)
    void SetUp() override {
        UiTest::SetUp();
        SceneObject& canvas = makeCanvas();
        add(canvas, "A", {100, 400});
        add(canvas, "B", {300, 400});
        add(canvas, "C", {500, 400});
        add(canvas, "D", {100, 200});
        add(canvas, "E", {360, 200});
        add(canvas, "F", {500, 200})->interactable = false;
    }
    Button* add(SceneObject& canvas, const std::string& name, glm::vec2 at) {
        auto* b = makeRect(canvas, name, at, {100, 60}).addComponent<Button>();
        b->onClick.addListener([name](const Value&) { uiJournal().push_back(name + ":click"); });
        return b;
    }
    Button* button(const std::string& name) { return world().find("Canvas/" + name)->getComponent<Button>(); }
    std::string selectedName() {
        SceneObject* o = events().selected();
        if (!o) return "none";
        return o->name();
    }
};

TEST_F(Navigation, DirectionKeysMoveToTheNeighbourInThatDirection) {
    struct Case {
        const char* from;
        UiKey key;
        const char* expected;
    };
    const Case cases[] = {
        {"A", UiKey::Right, "B"},
        {"B", UiKey::Right, "C"},
        {"C", UiKey::Right, "C"},  // nothing further
                                   // right
        {"A", UiKey::Down, "D"},
        {"B", UiKey::Down, "E"},
        {"C", UiKey::Down, "E"},  // F is disabled
        {"D", UiKey::Right, "E"},
        {"E", UiKey::Up, "B"},
        {"E", UiKey::Left, "D"},
        {"D", UiKey::Up, "A"},
        {"A", UiKey::Left, "A"},
    };
    for (const Case& c : cases) {
        button(c.from)->select();
        events().queueKey(c.key);
        frames(1);
        EXPECT_EQ(selectedName(), c.expected) << c.from << " " << static_cast<int>(c.key);
    }
}

TEST_F(Navigation, ModesRestrictOrNameTheNeighbours) {
    button("A")->navigation = NavigationMode::Horizontal;
    button("A")->select();
    events().queueKey(UiKey::Down);
    frames(1);
    EXPECT_EQ(selectedName(), "A");

    button("B")->navigation = NavigationMode::Explicit;
    button("B")->selectOnDown = &world().find("Canvas/D")->getComponent<Button>()->object();
    button("B")->select();
    events().queueKey(UiKey::Down);
    frames(1);
    EXPECT_EQ(selectedName(), "D");
    button("B")->select();
    events().queueKey(UiKey::Right);  // no explicit right neighbour
    frames(1);
    EXPECT_EQ(selectedName(), "B");

    // Elements that take no part in navigation are passed over: right of D, past E, lies B.
    button("E")->navigation = NavigationMode::None;
    button("D")->select();
    events().queueKey(UiKey::Right);
    frames(1);
    EXPECT_EQ(selectedName(), "B");
}

TEST_F(Navigation, SubmitPressesTheSelectedControl) {
    button("C")->select();
    events().queueKey(UiKey::Submit);
    frames(1);
    EXPECT_EQ(uiJournal(), (std::vector<std::string>{"C:click"}));

    // A selected slider takes left and right as value steps and up and down as navigation.
    SceneObject& canvas = *world().find("Canvas");
    auto* slider = makeRect(canvas, "Slider", {100, 600}, {300, 40}).addComponent<Slider>();
    slider->maxValue = 10.0f;
    slider->wholeNumbers = true;
    slider->setValue(4.0f);
    slider->select();
    events().queueKey(UiKey::Right);
    events().queueKey(UiKey::Right);
    events().queueKey(UiKey::Left);
    frames(1);
    EXPECT_EQ(slider->value(), 5.0f);
    events().queueKey(UiKey::Down);
    frames(1);
    EXPECT_EQ(selectedName(), "A");
}

TEST_F(Navigation, WithNothingReachableSelectedTheFirstDirectionKeyPicksTheFirstControlOnTheTopPanel) {
    // Nothing selected: a submit presses nothing, a direction key selects the first control in
    // reading order (top row, from the left) and only then moves.
    events().queueKey(UiKey::Submit);
    frames(1);
    EXPECT_TRUE(uiJournal().empty());
    EXPECT_EQ(selectedName(), "none");
    events().queueKey(UiKey::Down);
    frames(1);
    EXPECT_EQ(selectedName(), "A");
    events().queueKey(UiKey::Down);
    frames(1);
    EXPECT_EQ(selectedName(), "D");

    // A panel opens over the menu with a button of its own: the selection it covers counts as none,
    // so the next direction key starts on the panel, even below the rows it covers.
    SceneObject& canvas = *world().find("Canvas");
    SceneObject& panel = makeRect(canvas, "Panel", {0, 0}, {700, 600});
    panel.addComponent<Image>();
    add(panel, "OK", {300, 50});
    frames(1);
    events().queueKey(UiKey::Right);
    frames(1);
    EXPECT_EQ(selectedName(), "OK");
    events().queueKey(UiKey::Submit);
    frames(1);
    EXPECT_EQ(uiJournal(), (std::vector<std::string>{"OK:click"}));

    // The panel closes with its button selected: the keys start on the menu again.
    panel.setActive(false);
    frames(1);
    events().queueKey(UiKey::Submit);
    frames(1);
    EXPECT_EQ(uiJournal().size(), 1u) << "a closed panel's button is not pressed";
    events().queueKey(UiKey::Up);
    frames(1);
    EXPECT_EQ(selectedName(), "A");
}

}  // namespace
}  // namespace sb::test
