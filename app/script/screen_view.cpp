/*
 * Works out what is on the screen and what a finger could press there. canvasRoots and visitTree
 * provide the walk: live screen-space root canvases in drawing order, parents before children.
 * checkPress judges one object, pressableControls applies it to the whole screen, and
 * describeScreen and listPressable turn the result into JSON or text. clickSelectorOf writes a
 * control's click in the form that clickCalls matches. Results are not kept between calls, so they
 * hold only for the moment they were taken.
 */
#include "app/script/screen_view.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/component.hpp"
#include "engine/core/reflection.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/event_trigger.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/text.hpp"

namespace sb::app {
namespace {

bool overlapsScreen(const UiRect& rect, const glm::vec2& screen) {
    // The screen runs from (0, 0) to screen. The comparisons are strict, so a rect that merely
    // touches an edge is off it: min.x of -50 with a width of 50 ends at 0 and does not count.
    return rect.size.x > 0.0f && rect.size.y > 0.0f && rect.min.x < screen.x && rect.min.y < screen.y &&
           rect.min.x + rect.size.x > 0.0f && rect.min.y + rect.size.y > 0.0f;
}

// Shown: switched on with everything above it, not faded out by a group, and on the screen.
bool shown(World& world, SceneObject& object) {
    // There is no raycast here, so covering plays no part: a text beneath a panel still counts as
    // shown.
    if (!object.activeInHierarchy() || CanvasGroup::alphaOf(object) <= 0.0f) return false;
    auto* rect = object.getComponent<RectTransform>();
    return rect && overlapsScreen(rect->screenRect(), world.system<EventSystem>().screenSize());
}

std::string quoted(const std::string& text) {
    return nlohmann::json(text).dump();
}

// The click bindings of a control: its button's, and its event trigger's click entries.
std::vector<const Binding*> clickBindings(const SceneObject& control) {
    // The button's bindings come first, and clickSelectorOf uses the first one that writes as an
    // object, so this order decides which click names the control.
    std::vector<const Binding*> out;
    if (auto* button = control.getComponent<Button>())
        for (const Binding& b : button->onClick.bindings()) out.push_back(&b);
    if (auto* trigger = control.getComponent<EventTrigger>())
        for (const EventTriggerEntry& entry : trigger->entries)
            if (entry.event == UiEventKind::PointerClick)
                for (const Binding& b : entry.callback.bindings()) out.push_back(&b);
    return out;
}

}  // namespace

void visitTree(SceneObject& root, const std::function<void(SceneObject&)>& fn) {
    // Inactive objects are visited too, so callers filter for themselves. fn should leave the
    // child lists alone: the walk goes by index, and a removal would skip a sibling.
    fn(root);
    for (size_t i = 0; i < root.childCount(); ++i) visitTree(root.child(i), fn);
}

std::vector<SceneObject*> canvasRoots(World& world) {
    std::vector<Canvas*> canvases;
    for (Canvas* canvas : world.system<EventSystem>().canvases())
        if (canvas->isLive() && canvas->isScreenSpace() && canvas->isRootCanvas()) canvases.push_back(canvas);
    // The sort is stable, so canvases that drawsBefore ranks equal keep the event system's order.
    // findControl takes the first pressable match, so this order also affects which control a
    // script reaches.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return Canvas::drawsBefore(*a, *b); });
    std::vector<SceneObject*> roots;
    for (Canvas* canvas : canvases) roots.push_back(&canvas->object());
    return roots;
}

bool isControl(const SceneObject& object) {
    if (object.getComponent<Selectable>()) return true;
    // Without a Selectable, a trigger is judged by its entries alone: an empty one returns false
    // here, and the handler interfaces below are not asked.
    if (auto* trigger = object.getComponent<EventTrigger>()) return !trigger->entries.empty();
    return object.getInterface<IPointerDownHandler>() || object.getInterface<IPointerClickHandler>() ||
           object.getInterface<IBeginDragHandler>();
}

PressCheck checkPress(World& world, SceneObject& control) {
    using Blocked = PressCheck::Blocked;
    // The first check that fails gives the reason, so a control that is both faded out and
    // disabled reads as hidden. The raycast comes last, when the object is known to have a rect on
    // the screen.
    if (!control.activeInHierarchy()) return {Blocked::Hidden, "hidden"};
    if (CanvasGroup::alphaOf(control) <= 0.0f) return {Blocked::Hidden, "hidden (faded out)"};
    auto* rect = control.getComponent<RectTransform>();
    if (!rect) return {Blocked::Hidden, "not an interface element"};
    const UiRect screen = rect->screenRect();
    if (!overlapsScreen(screen, world.system<EventSystem>().screenSize()))
        return {Blocked::OffScreen, "off the screen"};
    if (auto* selectable = control.getComponent<Selectable>(); selectable && !selectable->isInteractable())
        return {Blocked::NotInteractable, "not interactable"};
    if (!CanvasGroup::allowsInteraction(control)) return {Blocked::NotInteractable, "not interactable"};
    // Whatever lies on top at the centre takes a finger's touch there.
    SceneObject* hit = world.system<EventSystem>().raycast(screen.centre());
    if (!hit) return {Blocked::Untouchable, "not touchable (nothing takes a touch at its centre)"};
    // A hit on a descendant counts as the control's own, as when a label inside a button lies on
    // top.
    if (hit != &control && !hit->isChildOf(control)) {
        // The covering element by its outermost part below the canvas root, as a player would call
        // it ("PausePanel"), unless the control itself lies inside that part.
        SceneObject* cover = hit;
        // For a hit on Canvas/PausePanel/Box/Dim and a control under Canvas/Hud, cover climbs from
        // Dim to Box to PausePanel and stops, because Canvas has no parent. Were the control in
        // PausePanel but outside Box, it would stop at Box.
        while (cover->parent() && cover->parent()->parent() && !control.isChildOf(*cover->parent()))
            cover = cover->parent();
        return {Blocked::Covered, "covered by " + quoted(cover->name())};
    }
    return {};
}

std::vector<SceneObject*> pressableControls(World& world) {
    std::vector<SceneObject*> out;
    for (SceneObject* root : canvasRoots(world))
        visitTree(*root, [&](SceneObject& object) {
            if (object.activeInHierarchy() && isControl(object) && checkPress(world, object).pressable())
                out.push_back(&object);
        });
    return out;
}

std::string clickSelectorOf(const SceneObject& control) {
    for (const Binding* binding : clickBindings(control)) {
        const nlohmann::json record = binding->write();
        if (!record.is_object()) continue;
        std::string selector =
            "@" + record["component"].get<std::string>() + "." + record["op"].get<std::string>();
        // dump keeps the JSON type: the number 3 gives (3) and the string gives ("3"), and
        // ControlSelector::parse reads them back as a number and a string.
        if (record.contains("arg")) selector += "(" + record["arg"].dump() + ")";
        return selector;
    }
    return {};
}

bool clickCalls(const SceneObject& control, std::string_view type, std::string_view op,
                const nlohmann::json* arg) {
    for (const Binding* binding : clickBindings(control)) {
        const nlohmann::json record = binding->write();
        if (!record.is_object() || record["op"] != op) continue;
        // The operation's own type or one it derives from, as the binding's component is named.
        const TypeInfo* wanted = TypeRegistry::find(type);
        const Component* target = binding->target();
        // If the type is not registered or the binding has no target, only an exact name match
        // counts.
        const bool typeMatches =
            record["component"] == type || (wanted && target && target->type().isA(*wanted));
        if (!typeMatches) continue;
        if (!arg) return true;
        if (!record.contains("arg")) continue;
        const nlohmann::json& given = record["arg"];
        if (given.is_number() && arg->is_number()) {
            // The tolerance lets 0.1 held as a float (about 0.1000000015) match 0.1 from a script.
            // Values that are not both numbers must be equal.
            if (std::abs(given.get<double>() - arg->get<double>()) < 1e-6) return true;
        } else if (given == *arg) {
            return true;
        }
    }
    return false;
}

nlohmann::json describeScreen(World& world) {
    nlohmann::json screen;
    screen["scene"] = world.scenes().activeSceneName();
    nlohmann::json panels = nlohmann::json::array();
    struct ShownText {
        UiRect rect;
        std::string text;
    };
    std::vector<ShownText> texts;
    for (SceneObject* root : canvasRoots(world)) {
        // Panels are the active direct children of a canvas root; fading and position are not
        // looked at.
        for (size_t i = 0; i < root->childCount(); ++i)
            if (root->child(i).activeInHierarchy()) panels.push_back(root->child(i).name());
        visitTree(*root, [&](SceneObject& object) {
            auto* text = object.getComponent<Text>();
            if (!text || !text->isLive() || text->text.empty() || text->color.a <= 0.0f) return;
            if (!shown(world, object)) return;
            texts.push_back({object.getComponent<RectTransform>()->screenRect(), text->text});
        });
    }
    // Reading order: lines from the top (screen y grows upwards), and along a line from the left. A
    // text joins the line above when its middle is within half the line's first text's height.
    std::stable_sort(texts.begin(), texts.end(), [](const ShownText& a, const ShownText& b) {
        return a.rect.centre().y > b.rect.centre().y;
    });
    // Lines are cut in a second pass because a comparison with a tolerance is not transitive, so
    // it can't serve as a sort order. If the first text has its centre at 500 and a height of 40,
    // the limit is 20: a text at 485 joins, one at 475 starts a new line. Measuring from the first
    // text keeps a line from creeping downwards.
    for (size_t lineStart = 0; lineStart < texts.size();) {
        const UiRect& first = texts[lineStart].rect;
        size_t lineEnd = lineStart + 1;
        while (lineEnd < texts.size() &&
               first.centre().y - texts[lineEnd].rect.centre().y <= 0.5f * first.size.y)
            ++lineEnd;
        std::stable_sort(texts.begin() + static_cast<std::ptrdiff_t>(lineStart),
                         texts.begin() + static_cast<std::ptrdiff_t>(lineEnd),
                         [](const ShownText& a, const ShownText& b) { return a.rect.min.x < b.rect.min.x; });
        lineStart = lineEnd;
    }
    nlohmann::json textList = nlohmann::json::array();
    for (const ShownText& t : texts) textList.push_back(t.text);
    nlohmann::json controls = nlohmann::json::array();
    for (SceneObject* control : pressableControls(world)) {
        nlohmann::json entry{{"name", control->name()}, {"path", control->path()}};
        if (const std::string click = clickSelectorOf(*control); !click.empty()) entry["click"] = click;
        controls.push_back(entry);
    }
    screen["panels"] = panels;
    screen["texts"] = textList;
    screen["controls"] = controls;
    return screen;
}

std::string listPressable(World& world) {
    std::string out;
    for (SceneObject* control : pressableControls(world)) {
        if (!out.empty()) out += ", ";
        out += quoted(control->name());
        if (const std::string click = clickSelectorOf(*control); !click.empty()) out += " (" + click + ")";
    }
    // The word "none" keeps the failure message, which ends with this list, from breaking off
    // after its colon.
    return out.empty() ? "none" : out;
}

}  // namespace sb::app
