/*
 * Checks bindings written in scene text: a malformed one must fail the load with its exact path,
 * and a good one must run its operation when its control is used. Each test registers scene text,
 * loads it, and most then drive touches or frames and compare the operations noted in uiJournal().
 * The journal keeps growing until a test clears it, so an expectation covers everything since the
 * last clear. Later tests cover listeners added in code, a destroyed target, a panel shown
 * repeatedly and a system created in the middle of a frame.
 */
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/core/scene_data.hpp"
#include "engine/ui/button.hpp"

#include "tests/ui/ui_fixture.hpp"

namespace sb::test {
namespace {

using Journal = std::vector<std::string>;

class Bindings : public UiTest {};

// A menu object with operations and a canvas with one button whose click bindings are `onClick`.
std::string menuScene(const std::string& onClick) {
    // onClick is pasted in as raw JSON, without quoting, so a caller can pass a wrong shape, such
    // as an object in place of the array. The order of objects and components matters, because the
    // expected error paths count positions in it.
    return R"({"objects": [
        {"id": "menu", "name": "Menu", "components": [{"type": "MenuProbe"}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"id": "play", "name": "Play", "components": [
                {"type": "RectTransform"}, {"type": "Image"}, {"type": "Button", "onClick": )" +
           onClick + "}]}]}]}";
}

TEST_F(Bindings, MistakesFailTheLoadWithFileAndPath) {
    // The path counts from zero: object 1 is Canvas, its child 0 is Play, and Play's component 2
    // is the Button, after RectTransform and Image.
    const std::string at = "scenes/menu.json: /objects/1/children/0/components/2/onClick";
    struct Case {
        const char* onClick;
        std::string expected;
    };
    // Each case spoils one thing and expects the path to stop where the mistake is. A wrong value
    // adds its key, as in "/0/op"; a missing key stops at the binding, "/0"; a list that is not an
    // array stops at onClick itself. In the case ending in 7 the first binding is good, so the
    // path names the second, "/1".
    const Case cases[] = {
        {R"([{"object": "menu", "component": "Nope", "op": "play"}])",
         at + "/0/component: unknown component type \"Nope\""},
        {R"([{"object": "menu", "component": "MenuProbe", "op": "jump"}])",
         at + "/0/op: MenuProbe has no operation \"jump\""},
        {R"([{"object": "play", "component": "MenuProbe", "op": "play"}])",
         at + "/0/component: object \"play\" has no MenuProbe"},
        {R"([{"object": "ghost", "component": "MenuProbe", "op": "play"}])",
         at + "/0/object: no object with id \"ghost\" in this file"},
        {R"([{"object": "menu", "component": "MenuProbe", "op": "level", "arg": "three"}])",
         at + "/0/arg: expected an int, got the string \"three\""},
        {R"([{"object": "menu", "component": "MenuProbe", "op": "level", "arg": 2.5}])",
         at + "/0/arg: expected an int, got the number 2.5"},
        {R"([{"object": "menu", "component": "MenuProbe", "op": "level"}])",
         at + "/0: operation \"level\" of MenuProbe takes int; give it with \"arg\""},
        {R"([{"object": "menu", "component": "MenuProbe", "op": "clicked", "arg": "nobody"}])",
         at + "/0/arg: no object with id \"nobody\" in this file"},
        {R"([{"object": "menu", "component": "MenuProbe", "op": "play", "target": 1}])",
         at + "/0/target: unknown key \"target\"; a binding has object, component, op and arg"},
        {R"([{"object": "menu", "op": "play"}])", at + "/0: a binding needs \"component\""},
        {R"([{"object": "menu", "component": "MenuProbe", "op": "play"}, 7])",
         at + "/1: expected a binding {\"object\", \"component\", \"op\", \"arg\"}, got the number 7"},
        {R"({"object": "menu"})", at + ": expected an array of bindings, got an object"},
    };
    for (const Case& c : cases) {
        // Every round reuses the same path, so the test relies on the load reading the newest text
        // and not an earlier result.
        world().resources().addSource("scenes/menu.json", menuScene(c.onClick));
        // A new list for each case makes front() the first error of this load.
        std::vector<LoadError> errors;
        EXPECT_EQ(world().resources().load<SceneDef>("menu", errors), nullptr) << c.onClick;
        // front() on an empty vector is undefined, so the test must stop here if the load reported
        // nothing.
        ASSERT_FALSE(errors.empty()) << c.onClick;
        EXPECT_EQ(errors.front().text(), c.expected) << c.onClick;
    }
    // The same scene with a correct binding loads.
    world().resources().addSource(
        "scenes/menu.json",
        menuScene(R"([{"object": "menu", "component": "MenuProbe", "op": "level", "arg": 2}])"));
    std::vector<LoadError> errors;
    EXPECT_NE(world().resources().load<SceneDef>("menu", errors), nullptr);
    EXPECT_TRUE(errors.empty());
}

// One scene holds a control of each kind, spaced apart so that a touch lands on one of them. The
// steps share state: the slider keeps the value an earlier step gave it, so their order matters.
TEST_F(Bindings, ControlsCallTheirOperationsWhenTouched) {
    world().resources().addSource("scenes/menu.json", R"({"objects": [
        {"id": "menu", "name": "Menu", "components": [{"type": "MenuProbe"}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Play", "components": [
                {"type": "RectTransform", "anchoredPosition": [-400, 0]}, {"type": "Image"},
                {"type": "Button", "onClick": [
                    {"object": "menu", "component": "MenuProbe", "op": "play"},
                    {"object": "menu", "component": "MenuProbe", "op": "level", "arg": 3}]}]},
            {"name": "Music", "id": "music", "components": [
                {"type": "RectTransform", "anchoredPosition": [-200, 0]}, {"type": "Image"},
                {"type": "Toggle", "isOn": true, "onValueChanged": [
                    {"object": "menu", "component": "MenuProbe", "op": "mute"},
                    {"object": "menu", "component": "MenuProbe", "op": "clicked", "arg": "music"}]}]},
            {"name": "Volume", "id": "volume", "components": [
                {"type": "RectTransform", "anchoredPosition": [0, -200], "sizeDelta": [400, 40]}, {"type": "Image"},
                {"type": "Slider", "value": 0.5, "onValueChanged": [
                    {"object": "menu", "component": "MenuProbe", "op": "volume"}]}]},
            {"name": "Fire", "components": [
                {"type": "RectTransform", "anchoredPosition": [200, 0]}, {"type": "Image"},
                {"type": "EventTrigger", "entries": [
                    {"event": "PointerDown", "callback": [
                        {"object": "menu", "component": "MenuProbe", "op": "load", "arg": "press"}]},
                    {"event": "PointerUp", "callback": [
                        {"object": "menu", "component": "MenuProbe", "op": "load", "arg": "release"}]}]}]},
            {"name": "Quiet", "components": [
                {"type": "RectTransform", "anchoredPosition": [0, 200]}, {"type": "Image"},
                {"type": "Button", "onClick": [
                    {"object": "volume", "component": "Slider", "op": "setValue", "arg": 0.25}]}]},
            {"name": "Strip", "components": [
                {"type": "RectTransform", "anchoredPosition": [400, -250]}, {"type": "Image"},
                {"type": "EventTrigger", "entries": [
                    {"event": "BeginDrag", "callback": [
                        {"object": "menu", "component": "MenuProbe", "op": "load", "arg": "start"}]},
                    {"event": "EndDrag", "callback": [
                        {"object": "menu", "component": "MenuProbe", "op": "load", "arg": "end"}]}]}]},
            {"name": "Locked", "components": [
                {"type": "RectTransform", "anchoredPosition": [400, 0]}, {"type": "Image"},
                {"type": "Button", "interactable": false, "onClick": [
                    {"object": "menu", "component": "MenuProbe", "op": "play"}]}]}]}]})");
    ASSERT_TRUE(world().scenes().loadSceneNow("menu"));
    TouchDriver touch(world());

    ASSERT_TRUE(touch.press("Canvas/Play"));
    // Both bindings of the one click run, in the order they are listed, and "level" receives the 3
    // from its "arg".
    EXPECT_EQ(uiJournal(), (Journal{"play", "level 3"}));

    uiJournal().clear();
    ASSERT_TRUE(touch.press("Canvas/Music"));
    // The toggle starts on, so the press turns it off and "mute", which has no "arg", receives the
    // new value false. The "arg" of "clicked" is an object id: "music" is resolved to the object,
    // whose name "Music" is what the journal shows.
    EXPECT_EQ(uiJournal(), (Journal{"mute false", "clicked Music"}));

    // The slider takes the value under the finger: three quarters along its 400 pixels.
    uiJournal().clear();
    // On the 1280x720 canvas the centre is (640, 360), so the slider's offset of (0, -200) puts it
    // at (640, 160), spanning x from 440 to 840. The touch at x = 740 gives (740 - 440) / 400 =
    // 0.75.
    touch.touchDownAt({640.0f + 100.0f, 160.0f});
    touch.release();
    EXPECT_EQ(uiJournal(), (Journal{"volume 0.750000"}));

    uiJournal().clear();
    ASSERT_TRUE(touch.touchDown("Canvas/Fire"));
    // Checked before the release, so the entry must come from the press alone.
    EXPECT_EQ(uiJournal(), (Journal{"load press"}));
    touch.release();
    EXPECT_EQ(uiJournal(), (Journal{"load press", "load release"}));

    // A binding may drive another control, which then tells its own bindings.
    uiJournal().clear();
    ASSERT_TRUE(touch.press("Canvas/Quiet"));
    // Quiet has no binding to the menu; the entry arrives through the slider's own onValueChanged.
    // The slider stood at 0.75, so 0.25 is a real change.
    EXPECT_EQ(uiJournal(), (Journal{"volume 0.250000"}));

    // Entries for the start and the end of a drag are enough to take the drag.
    uiJournal().clear();
    ASSERT_TRUE(touch.touchDown("Canvas/Strip"));
    // Strip's centre is at (640 + 400, 360 - 250) = (1040, 110), so the finger moves 50 pixels to
    // the right.
    touch.dragTo({1090.0f, 110.0f}, 3);
    touch.release();
    EXPECT_EQ(uiJournal(), (Journal{"load start", "load end"}));

    uiJournal().clear();
    // The press itself must still succeed on a control that is not interactable; what must not
    // happen is the click.
    ASSERT_TRUE(touch.press("Canvas/Locked"));
    EXPECT_TRUE(uiJournal().empty());
}

// An event holds two separate lists, scene bindings and code listeners. removeAllListeners empties
// the second and leaves the first, so the button still plays afterwards.
TEST_F(Bindings, CodeListenersComeAndGoWhileSceneBindingsStay) {
    world().resources().addSource(
        "scenes/menu.json", menuScene(R"([{"object": "menu", "component": "MenuProbe", "op": "play"}])"));
    ASSERT_TRUE(world().scenes().loadSceneNow("menu"));
    auto* button = world().find("Canvas/Play")->getComponent<Button>();
    int heard = 0;
    // The listener refers to the local heard, so it must not be called after this test's scope
    // ends; it is removed below.
    button->onClick.addListener([&](const Value&) { ++heard; });
    TouchDriver touch(world());

    ASSERT_TRUE(touch.press("Canvas/Play"));
    EXPECT_EQ(uiJournal(), (Journal{"play"}));
    EXPECT_EQ(heard, 1);

    button->onClick.removeAllListeners();
    ASSERT_TRUE(touch.press("Canvas/Play"));
    // The journal was not cleared: one "play" comes from each press, while heard stays at 1
    // because its listener is gone.
    EXPECT_EQ(uiJournal(), (Journal{"play", "play"}));
    EXPECT_EQ(heard, 1);

    // A binding whose object is gone is skipped, and says so.
    world().destroy(*world().find("Menu"));
    frames(1);
    // Capturing starts after the frame that follows the destroy, so the message found must come
    // from the press.
    LogCapture log;
    ASSERT_TRUE(touch.press("Canvas/Play"));
    EXPECT_TRUE(log.contains("binding to \"play\" of MenuProbe skipped: its object is gone"));

    button->onClick.clear();
    EXPECT_TRUE(button->onClick.bindings().empty());
}

// An engine system that first comes into use inside an interface handler.
class LateSystem : public WorldSystem {
  public:
    explicit LateSystem(World&) {}
    // Counts its turns, which shows whether a system added in the middle of a frame is visited in
    // later ones.
    void processInput() override { ++inputs; }
    int inputs = 0;
};

// Does nothing itself; it gives the frame another system to visit after the handler has added one.
class Bystander : public WorldSystem {
  public:
    explicit Bystander(World&) {}
};

TEST_F(Bindings, APanelCallsItsShownBindingsEachTimeItIsShown) {
    world().resources().addSource("scenes/panel.json", R"({"objects": [
        {"id": "menu", "name": "Menu", "components": [{"type": "MenuProbe"}]},
        {"name": "Results", "active": false, "components": [
            {"type": "ActivationEvents", "onShown": [{"object": "menu", "component": "MenuProbe", "op": "level", "arg": 4}]}]}
    ]})");
    ASSERT_TRUE(world().scenes().loadSceneNow("panel"));
    SceneObject* panel = world().activeScene().find("Results");  // hidden objects are found in their scene
    frames(2);
    EXPECT_TRUE(uiJournal().empty());  // hidden panels call nothing
    // Hiding the panel between rounds makes each setActive(true) a real change, so two rounds must
    // give exactly two entries. Hiding must add none.
    for (int showing = 0; showing < 2; ++showing) {
        panel->setActive(true);
        frames(1);
        panel->setActive(false);
        frames(1);
    }
    EXPECT_EQ(uiJournal(), (Journal{"level 4", "level 4"}));
}

TEST_F(Bindings, AHandlerMayBringANewEngineSystemIntoUse) {
    world().resources().addSource(
        "scenes/menu.json", menuScene(R"([{"object": "menu", "component": "MenuProbe", "op": "play"}])"));
    ASSERT_TRUE(world().scenes().loadSceneNow("menu"));
    world().system<Bystander>();  // walked after the event system in each frame
    auto* button = world().find("Canvas/Play")->getComponent<Button>();
    // The first system<LateSystem>() call creates the system, so the set of systems grows while
    // the frame is going through it.
    button->onClick.addListener([&](const Value&) { world().system<LateSystem>(); });
    TouchDriver touch(world());
    ASSERT_TRUE(touch.press("Canvas/Play"));  // the system is created while the frame walks the systems
    frames(2);
    // The two frames after the press give at least 2; whether LateSystem also had a turn during
    // the press is left open. Had the handler not run, this call would create a new system with a
    // count of 0 and the check would fail.
    EXPECT_GE(world().system<LateSystem>().inputs, 2);
}

}  // namespace
}  // namespace sb::test
