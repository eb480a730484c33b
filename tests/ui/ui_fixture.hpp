// A World with the interface types registered, a screen canvas, helpers that build elements in
// code, and recording components: one that logs every pointer event it gets, one whose operations
// log their calls for binding tests.
#pragma once

#include <string>
#include <vector>

#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/touch_driver.hpp"
#include "engine/ui/ui_types.hpp"

#include "tests/support/world_fixture.hpp"

namespace sb::test {

std::vector<std::string>& uiJournal();

// Logs "<object>:<event>#<pointer>" for each pointer event; drags also log their delta.
class PointerProbe : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
    REFLECT_TYPE(PointerProbe, Component)
  public:
    static void describe(TypeBuilder<PointerProbe>& t);
    void onPointerDown(PointerEvent& e) override { note("down", e); }
    void onPointerUp(PointerEvent& e) override { note("up", e); }
    void onPointerClick(PointerEvent& e) override { note("click", e); }
    void onBeginDrag(PointerEvent& e) override { note("begin", e); }
    void onDrag(PointerEvent& e) override;
    void onEndDrag(PointerEvent& e) override { note("end", e); }

  private:
    void note(const std::string& what, const PointerEvent& e);
};

// Only clicks: what a plain button handler looks like.
class ClickProbe : public Component, public IPointerClickHandler {
    REFLECT_TYPE(ClickProbe, Component)
  public:
    static void describe(TypeBuilder<ClickProbe>& t);
    void onPointerClick(PointerEvent&) override { uiJournal().push_back(object().name() + ":click"); }
};

// Operations of every argument kind, logging "<op> <arg>".
class MenuProbe : public Component {
    REFLECT_TYPE(MenuProbe, Component)
  public:
    static void describe(TypeBuilder<MenuProbe>& t);
    void play() { uiJournal().push_back("play"); }
    void level(int n) { uiJournal().push_back("level " + std::to_string(n)); }
    void load(const std::string& s) { uiJournal().push_back("load " + s); }
    void volume(float v) { uiJournal().push_back("volume " + std::to_string(v)); }
    void mute(bool b) { uiJournal().push_back(std::string("mute ") + (b ? "true" : "false")); }
    void clicked(SceneObject* o) {
        uiJournal().push_back("clicked " + (o ? o->name() : std::string("null")));
    }
};

// A thumb joystick as game code builds one from pointer handlers: the knob follows the finger on
// the joystick's plane, at most `radius` local units from the centre, and the direction is logged.
class ThumbStick : public Component,
                   public IPointerDownHandler,
                   public IDragHandler,
                   public IPointerUpHandler {
    REFLECT_TYPE(ThumbStick, Component)
  public:
    static void describe(TypeBuilder<ThumbStick>& t);
    Ref<SceneObject> knob;
    float radius = 70.0f;
    std::vector<glm::vec2> directions;
    void onPointerDown(PointerEvent& e) override { follow(e); }
    void onDrag(PointerEvent& e) override { follow(e); }
    void onPointerUp(PointerEvent&) override { directions.push_back(glm::vec2(0.0f)); }

  private:
    void follow(const PointerEvent& e);
};

class UiTest : public WorldTest {
  protected:
    void SetUp() override {
        registerUiTypes();
        typeOf<PointerProbe>();
        typeOf<ClickProbe>();
        typeOf<MenuProbe>();
        typeOf<ThumbStick>();
        uiJournal().clear();
        events().setScreenSize({1280.0f, 720.0f});
    }

    EventSystem& events() { return world().system<EventSystem>(); }

    SceneObject& makeCanvas(const std::string& name = "Canvas", int sortingOrder = 0,
                            CanvasRenderMode mode = CanvasRenderMode::ScreenSpaceOverlay) {
        SceneObject& o = world().createObject(name);
        auto* c = o.addComponent<Canvas>();
        c->sortingOrder = sortingOrder;
        c->renderMode = mode;
        c->layOut();
        return o;
    }

    // An element anchored at its parent's lower-left corner, its lower-left corner at `min`.
    SceneObject& makeRect(SceneObject& parent, const std::string& name, glm::vec2 min, glm::vec2 size,
                          bool touchTarget = true) {
        SceneObject& o = world().createObject(name, &parent);
        auto* rt = o.addComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = glm::vec2(0.0f);
        rt->pivot = glm::vec2(0.0f);
        rt->sizeDelta = size;
        rt->setAnchoredPosition(min);
        o.addComponent<Image>()->raycastTarget = touchTarget;
        return o;
    }

    std::string hitName(glm::vec2 at) {
        SceneObject* o = events().raycast(at);
        return o ? o->name() : "nothing";
    }
};

}  // namespace sb::test
