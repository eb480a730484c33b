/*
 * Turns queued pointer and key input into calls on the handlers of scene objects, and finds which
 * object lies topmost under a screen point. Hosts queue input at any time; processInput lays out
 * the canvases once a frame, ages the touch list and then handles the entries in order. Each
 * pointer id has a slot whose event carries press, click and drag state from down through move to
 * up. Keys act on the single selected object, or pick a first control when that one cannot be
 * reached. Both paths rely on the same hit test, which reads the layout as it stands.
 */
#include "engine/ui/event_system.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/trace.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/selectable.hpp"

namespace sb {
namespace {

// A ray straight into the screen, carried down the hierarchy in each object's local space, so that
// hit testing needs no matrix inverses and no walks up to the root.
struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};

    Ray toLocal(const Transform& t) const {
        // Undoes the object's transform in reverse order: translation, then rotation, then scale.
        // The conjugate is the inverse only for a unit quaternion. The direction is not normalised
        // again, which planePoint allows for by dividing by its z.
        const glm::quat back = glm::conjugate(t.localRotation());
        const glm::vec3 scale = t.localScale();
        return {back * (origin - t.localPosition()) / scale, back * direction / scale};
    }
    // Where the ray meets the plane z = 0; false when it runs along the plane.
    bool planePoint(glm::vec2& out) const {
        // Written as a negated comparison so that a NaN direction is refused too. An object scaled
        // to zero yields infinities or NaN in toLocal, and the finite check below turns those into
        // a miss.
        if (!(std::abs(direction.z) > 1e-9f)) return false;
        const glm::vec3 hit = origin - direction * (origin.z / direction.z);
        out = glm::vec2(hit);
        return std::isfinite(out.x) && std::isfinite(out.y);
    }
};

bool isTouchTarget(const SceneObject& object) {
    static const TypeInfo& graphic = typeOf<Graphic>();
    for (size_t i = 0; i < object.componentCount(); ++i) {
        Component& c = object.component(i);
        // The type check comes first because the static_cast is valid only for a Graphic or a type
        // derived from it.
        if (c.type().isA(graphic) && c.isLive() && static_cast<Graphic&>(c).raycastTarget) return true;
    }
    return false;
}

// Collects the touch targets under a ray in draw order: a parent before its children, earlier
// siblings before later ones; what comes later is drawn on top. `parentRay` is in the parent's space.
void collectHits(SceneObject& object, const Ray& parentRay, const UiRect* canvasRect,
                 std::vector<SceneObject*>& out) {
    if (!object.activeInHierarchy()) return;
    // Returning here drops the whole subtree from hit testing, not just this object.
    if (auto* group = object.getComponent<CanvasGroup>(); group && group->enabled() && !group->blocksRaycasts)
        return;
    const Ray ray = parentRay.toLocal(object.transform());
    glm::vec2 point(0.0f);
    const bool onPlane = ray.planePoint(point);
    UiRect rect;
    bool hasRect = false;
    // Only the root call passes a canvas rectangle; the recursion passes null, so descendants use
    // the rect stored by their last layout.
    if (canvasRect) {
        rect = *canvasRect;
        hasRect = true;
    } else if (auto* rt = object.getComponent<RectTransform>()) {
        rect = rt->laidOutRect();
        hasRect = true;
    }
    const bool inside = hasRect && onPlane && rect.contains(point);
    // Outside an enabled mask the descendants are skipped as well, and a mask with no rectangle,
    // or one seen edge-on, counts as outside. Without a mask, children that stick out of their
    // parent are still tested, since only the object itself depends on inside.
    if (auto* mask = object.getComponent<RectMask>(); mask && mask->enabled() && !inside) return;
    if (inside && isTouchTarget(object)) out.push_back(&object);
    for (size_t i = 0; i < object.childCount(); ++i) {
        SceneObject& child = object.child(i);
        if (auto* canvas = child.getComponent<Canvas>(); canvas && canvas->isRootCanvas()) continue;
        collectHits(child, ray, nullptr, out);
    }
}

std::string_view phaseName(PointerPhase phase) {
    switch (phase) {
        case PointerPhase::Down:
            return "down";
        case PointerPhase::Move:
            return "move";
        case PointerPhase::Up:
            return "up";
        case PointerPhase::Cancel:
            return "cancel";
    }
    return "?";
}

}  // namespace

EventSystem::EventSystem(World& world) : world_(world) {}

void EventSystem::setScreenSize(const glm::vec2& pixels) {
    // The negated test rejects NaN along with zero and negative sizes, so the canvases never
    // divide by such a size.
    if (!(pixels.x > 0.0f && pixels.y > 0.0f)) {
        Log::warning("UI", "ignored a screen size that is not positive");
        return;
    }
    // A window host reports its size every frame; the canvases are laid out again only when it
    // changes (each frame's input step lays them out anyway).
    if (pixels == screenSize_) return;
    // Stored before the layout because the canvases read it back through screenSize().
    screenSize_ = pixels;
    layOutCanvases();
}

void EventSystem::queuePointer(int pointerId, const glm::vec2& position, PointerPhase phase) {
    if (!std::isfinite(position.x) || !std::isfinite(position.y)) {
        Log::warning("UI", "ignored a pointer event of pointer " + std::to_string(pointerId) +
                               " at a position that is not a number");
        return;
    }
    QueuedInput in;
    in.pointerId = pointerId;
    in.position = position;
    in.phase = phase;
    queue_.push_back(in);
}

void EventSystem::queueKey(UiKey key) {
    QueuedInput in;
    in.isKey = true;
    in.key = key;
    queue_.push_back(in);
}

void EventSystem::addCanvas(Canvas& canvas) {
    // A second registration keeps the existing order number. A canvas that was removed and comes
    // back gets a new, higher one, so it then lies above others of equal sorting order.
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) != canvases_.end()) return;
    canvas.registrationOrder = nextCanvasOrder_++;
    canvases_.push_back(&canvas);
}

void EventSystem::removeCanvas(Canvas& canvas) {
    std::erase(canvases_, &canvas);
}

void EventSystem::addSelectable(Selectable& selectable) {
    if (std::find(selectables_.begin(), selectables_.end(), &selectable) == selectables_.end())
        selectables_.push_back(&selectable);
}

void EventSystem::removeSelectable(Selectable& selectable) {
    std::erase(selectables_, &selectable);
}

void EventSystem::addRaycaster(IPointerRaycaster& raycaster) {
    if (std::find(raycasters_.begin(), raycasters_.end(), &raycaster) == raycasters_.end())
        raycasters_.push_back(&raycaster);
}

void EventSystem::removeRaycaster(IPointerRaycaster& raycaster) {
    std::erase(raycasters_, &raycaster);
}

void EventSystem::layOutCanvases() {
    // Indexing, rather than iterators, keeps the loop valid if a layout registers another canvas.
    for (size_t i = 0; i < canvases_.size(); ++i) canvases_[i]->layOut();
}

void EventSystem::sortCanvases() {
    // Rebuilt for each hit test, since sorting orders and render modes are plain fields that can
    // change at any time. World-space canvases are left out, so their elements are not found by
    // this test.
    sorted_.clear();
    for (Canvas* c : canvases_)
        if (c->isRootCanvas() && c->isScreenSpace()) sorted_.push_back(c);
    // Topmost first: the reverse of the drawing order.
    std::sort(sorted_.begin(), sorted_.end(),
              [](const Canvas* a, const Canvas* b) { return Canvas::drawsBefore(*b, *a); });
}

void EventSystem::raycastAll(const glm::vec2& screen, std::vector<SceneObject*>& out) {
    // Outside callers may ask between frames, so the layout is refreshed first. The input handlers
    // go straight to collect or topmost, because processInput has already laid everything out.
    layOutCanvases();
    collect(screen, out);
}

void EventSystem::collect(const glm::vec2& screen, std::vector<SceneObject*>& out) {
    out.clear();
    sortCanvases();
    for (Canvas* canvas : sorted_) {
        SceneObject& root = canvas->object();
        // The ray starts in screen pixels, which are world coordinates on a screen canvas. It is
        // brought into the space of the root's parent because collectHits applies the root's own
        // transform itself. The w of 1 moves the origin with the translation, while the w of 0
        // keeps the direction free of it.
        Ray ray{{screen, 0.0f}, {0.0f, 0.0f, 1.0f}};
        if (SceneObject* parent = root.parent()) {
            const glm::mat4 toParent = parent->transform().worldToLocal();
            ray = {glm::vec3(toParent * glm::vec4(ray.origin, 1.0f)),
                   glm::vec3(toParent * glm::vec4(ray.direction, 0.0f))};
        }
        const UiRect canvasRect = canvas->rect();
        const size_t first = out.size();
        collectHits(root, ray, &canvasRect, out);
        // Reverses only this canvas's share of the list. If a canvas adds panel then button, they
        // become button then panel, while the hits of canvases above it stay in front.
        std::reverse(out.begin() + static_cast<std::ptrdiff_t>(first), out.end());
    }
}

SceneObject* EventSystem::raycast(const glm::vec2& screen) {
    layOutCanvases();
    return topmost(screen);
}

SceneObject* EventSystem::topmost(const glm::vec2& screen) {
    collect(screen, hits_);
    // Interface elements win over anything the other raycasters could find; those are asked in
    // registration order and the first answer is taken.
    if (!hits_.empty()) return hits_.front();
    for (IPointerRaycaster* r : raycasters_)
        if (SceneObject* o = r->raycast(screen)) return o;
    return nullptr;
}

const PointerEvent* EventSystem::pointer(int pointerId) const {
    for (const auto& slot : pointers_)
        if (slot.down && slot.event.pointerId == pointerId) return &slot.event;
    return nullptr;
}

size_t EventSystem::pointersDown() const {
    return static_cast<size_t>(
        std::count_if(pointers_.begin(), pointers_.end(), [](const auto& s) { return s.down; }));
}

// A slot is kept after release, because the next press compares itself with lastPress and the
// click count stored there. Callers must check down before treating the event as a current press.
EventSystem::PointerSlot& EventSystem::slotFor(int pointerId) {
    for (auto& slot : pointers_)
        if (slot.event.pointerId == pointerId) return slot;
    PointerSlot& slot = pointers_.emplace_back();
    slot.event.pointerId = pointerId;
    return slot;
}

void EventSystem::setSelected(SceneObject* object) {
    // Handlers run while selecting_ is set, so a nested change is refused instead of recursing.
    // During the deselect call selected_ still holds the old object; by the select call it already
    // holds the new one.
    if (selecting_) {
        Log::warning("UI", "the selection was changed from inside a select or deselect handler; ignored");
        return;
    }
    if (selected_.get() == object) return;
    selecting_ = true;
    if (SceneObject* old = selected_.get())
        execute<IDeselectHandler>(*old, UiEventKind::Deselect, [](IDeselectHandler& h) { h.onDeselect(); });
    selected_ = object;
    if (object)
        execute<ISelectHandler>(*object, UiEventKind::Select, [](ISelectHandler& h) { h.onSelect(); });
    selecting_ = false;
}

void EventSystem::recordTouch(const QueuedInput& in) {
    auto it = std::find_if(touches_.begin(), touches_.end(),
                           [&](const Touch& t) { return t.pointerId == in.pointerId; });
    if (in.phase == PointerPhase::Down) {
        // A new press with a known id overwrites its entry, so there is at most one touch per
        // pointer.
        if (it == touches_.end()) it = touches_.insert(touches_.end(), Touch{});
        *it = Touch{in.pointerId, in.position, glm::vec2(0.0f), TouchPhase::Began, true};
        return;
    }
    if (it == touches_.end() || it->phase == TouchPhase::Ended || it->phase == TouchPhase::Canceled) return;
    // Several moves in one frame add up: from x 10 to 15 and then 18 leaves a delta of 8. A touch
    // that began this frame stays Began through those moves, but a release in the same frame still
    // turns it to Ended.
    it->delta += in.position - it->position;
    it->position = in.position;
    if (in.phase == PointerPhase::Up)
        it->phase = TouchPhase::Ended;
    else if (in.phase == PointerPhase::Cancel)
        it->phase = TouchPhase::Canceled;
    else if (it->phase != TouchPhase::Began)
        it->phase = TouchPhase::Moved;
}

void EventSystem::processInput() {
    layOutCanvases();
    // Last frame's ended touches go; the others stand still until told otherwise.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.delta = glm::vec2(0.0f);
        t.beganThisFrame = false;
    }
    // Handlers may queue more input; it waits for the next frame.
    processing_.swap(queue_);
    for (const QueuedInput& in : processing_) {
        if (in.isKey) {
            onKey(in.key);
            continue;
        }
        // Recorded before dispatch, so a handler that looks at the touches sees the input that
        // caused its call.
        recordTouch(in);
        if (Trace::on())
            Trace::write("pointer", "", phaseName(in.phase), {in.pointerId, in.position.x, in.position.y});
        PointerSlot& slot = slotFor(in.pointerId);
        switch (in.phase) {
            case PointerPhase::Down:
                // The old press ends at its last known position and as cancelled, so it cannot
                // produce a click.
                if (slot.down) onPointerUp(slot, slot.event.position, true);  // a lost release
                onPointerDown(slot, in.position);
                break;
            case PointerPhase::Move:
                onPointerMove(slot, in.position);
                break;
            case PointerPhase::Up:
                onPointerUp(slot, in.position, false);
                break;
            case PointerPhase::Cancel:
                onPointerUp(slot, in.position, true);
                break;
        }
    }
    processing_.clear();
}

void EventSystem::onPointerDown(PointerSlot& slot, const glm::vec2& position) {
    keysLead_ = false;
    PointerEvent& ev = slot.event;
    const int id = ev.pointerId;
    const int previousClicks = ev.clickCount;
    const double previousClickTime = ev.clickTime;
    // Resets all press and drag state; only the id and the click history saved above carry over.
    ev = PointerEvent{};
    ev.pointerId = id;
    ev.position = position;
    ev.pressPosition = position;
    ev.eligibleForClick = true;
    slot.down = true;

    SceneObject* hit = topmost(position);
    ev.pointerEnter = hit;
    ev.rawPointerPress = hit;

    // Pressing somewhere else than the selected element deselects it.
    SceneObject* selectable = hit ? handlerFor<ISelectHandler>(hit, UiEventKind::Select) : nullptr;
    // Runs before the press handlers, so a control that selects itself on press does not lose the
    // selection again.
    if (selectable != selected()) setSelected(nullptr);

    SceneObject* press = hit ? handlerFor<IPointerDownHandler>(hit, UiEventKind::PointerDown) : nullptr;
    if (press) {
        execute<IPointerDownHandler>(*press, UiEventKind::PointerDown,
                                     [&](IPointerDownHandler& h) { h.onPointerDown(ev); });
    } else if (hit) {
        // With no down handler the click handler becomes the press target, because a release
        // clicks only when its click target equals pointerPress.
        press = handlerFor<IPointerClickHandler>(hit, UiEventKind::PointerClick);
    }
    const double now = world_.clock().realTime;
    const bool sameTarget = press && slot.lastPress.get() == press;
    // The gap is measured from the previous press, not from the first, so a quick series on one
    // target counts 1, 2, 3. A different target, no target or a longer gap starts again at 1. The
    // down handler above has already run and does not see this count.
    ev.clickCount = sameTarget && now - previousClickTime < multiClickSeconds ? previousClicks + 1 : 1;
    ev.clickTime = now;
    ev.pointerPress = press;
    slot.lastPress = press;

    // The drag target is fixed at the press and may differ from the press target, as with a button
    // inside a scrolling list.
    SceneObject* drag = hit ? handlerFor<IDragHandler>(hit, UiEventKind::Drag) : nullptr;
    ev.pointerDrag = drag;
    if (drag)
        execute<IInitializePotentialDragHandler>(
            *drag, UiEventKind::InitializePotentialDrag,
            [&](IInitializePotentialDragHandler& h) { h.onInitializePotentialDrag(ev); });
}

void EventSystem::onPointerMove(PointerSlot& slot, const glm::vec2& position) {
    PointerEvent& ev = slot.event;
    ev.delta = position - ev.position;
    ev.position = position;
    // A pointer that is not pressed only has its position and delta updated; no hit test is made
    // and no handler is called.
    if (!slot.down) return;
    ev.pointerEnter = topmost(position);
    SceneObject* drag = ev.pointerDrag.get();
    if (!drag) return;
    if (!ev.dragging) {
        // The distance is taken from the press point, so slow movement adds up. With a threshold
        // of 10 and steps of 4 in one direction, the third step, at 12, starts the drag.
        const bool farEnough = glm::length(position - ev.pressPosition) >= dragThreshold;
        if (!farEnough && ev.useDragThreshold) return;
        if (ev.delta == glm::vec2(0.0f)) return;
        execute<IBeginDragHandler>(*drag, UiEventKind::BeginDrag,
                                   [&](IBeginDragHandler& h) { h.onBeginDrag(ev); });
        ev.dragging = true;
        SceneObject* press = ev.pointerPress.get();
        // When one object is both pressed and dragged, it keeps its press and can still be clicked
        // on release.
        if (press != drag) {
            // The drag takes over: the pressed control is released without a click.
            if (press)
                execute<IPointerUpHandler>(*press, UiEventKind::PointerUp,
                                           [&](IPointerUpHandler& h) { h.onPointerUp(ev); });
            ev.eligibleForClick = false;
            ev.pointerPress = nullptr;
            ev.rawPointerPress = nullptr;
        }
    }
    // The move that starts the drag also delivers the first drag call. The target is read again
    // because the handlers above may have changed it.
    if (ev.delta != glm::vec2(0.0f)) {
        if (SceneObject* target = ev.pointerDrag.get())
            execute<IDragHandler>(*target, UiEventKind::Drag, [&](IDragHandler& h) { h.onDrag(ev); });
    }
}

void EventSystem::onPointerUp(PointerSlot& slot, const glm::vec2& position, bool cancelled) {
    if (!slot.down) return;
    PointerEvent& ev = slot.event;
    // Passes the last stretch through the move logic first, so a release further on still drags,
    // or even starts a drag, before it ends.
    if (position != ev.position) onPointerMove(slot, position);
    ev.delta = glm::vec2(0.0f);
    SceneObject* hit = topmost(position);
    ev.pointerEnter = hit;

    if (SceneObject* press = ev.pointerPress.get()) {
        execute<IPointerUpHandler>(*press, UiEventKind::PointerUp,
                                   [&](IPointerUpHandler& h) { h.onPointerUp(ev); });
        SceneObject* clickTarget =
            hit ? handlerFor<IPointerClickHandler>(hit, UiEventKind::PointerClick) : nullptr;
        // pointerPress is read again because the up handler has just run. A cancelled pointer
        // still gets its up and end-drag calls, so controls can restore themselves, but no click.
        if (!cancelled && ev.eligibleForClick && clickTarget == ev.pointerPress.get() && clickTarget)
            execute<IPointerClickHandler>(*clickTarget, UiEventKind::PointerClick,
                                          [&](IPointerClickHandler& h) { h.onPointerClick(ev); });
    }
    if (SceneObject* drag = ev.pointerDrag.get(); drag && ev.dragging)
        execute<IEndDragHandler>(*drag, UiEventKind::EndDrag, [&](IEndDragHandler& h) { h.onEndDrag(ev); });

    // Cleared only after the last handler, so each of them still sees the full event. lastPress
    // stays for counting the next click.
    slot.down = false;
    ev.dragging = false;
    ev.eligibleForClick = false;
    ev.pointerPress = nullptr;
    ev.rawPointerPress = nullptr;
    ev.pointerDrag = nullptr;
}

namespace {

bool isDirection(UiKey key) {
    return key == UiKey::Up || key == UiKey::Down || key == UiKey::Left || key == UiKey::Right;
}

// A selection a key may still act on: shown and usable (a panel that closed leaves it behind).
bool usable(const SceneObject* object) {
    const auto* control = object ? object->getComponent<Selectable>() : nullptr;
    return control && control->isInteractable();
}

// Where a control's panel lies in the drawing: its root canvas's place among the canvases (listed
// topmost first), then the place among that canvas's children of the panel holding it (a control
// straight on the canvas comes before every panel). A panel drawn later lies over the others (a pause
// or results panel over the HUD), so the keys start there.
std::pair<size_t, size_t> drawingPlace(const SceneObject& control, const std::vector<Canvas*>& topmostFirst) {
    const SceneObject* child = &control;
    for (const SceneObject* parent = control.parent(); parent; child = parent, parent = parent->parent()) {
        const auto* canvas = parent->getComponent<Canvas>();
        if (!canvas || !canvas->isRootCanvas()) continue;
        const auto at = std::find(topmostFirst.begin(), topmostFirst.end(), canvas);
        // Counts from the end so that a larger number lies higher: of three canvases the topmost
        // gives 3 and the lowest 1, while one not in the list gives 0. Pairs compare canvas first,
        // so {3, 1} beats {2, 5}.
        const size_t canvasPlace = static_cast<size_t>(topmostFirst.end() - at);
        if (child == &control) return {canvasPlace, 0};
        for (size_t i = 0; i < parent->childCount(); ++i)
            if (&parent->child(i) == child) return {canvasPlace, i + 1};
    }
    return {0, 0};
}

}  // namespace

bool EventSystem::reachable(Selectable& control) {
    if (!control.isInteractable()) return false;
    auto* rt = control.object().getComponent<RectTransform>();
    if (!rt) return true;  // not laid out: nothing to be covered by
    // Tests the centre only: a control counts as covered when something else is topmost there,
    // even if its edges are free. A hit on one of its own descendants, such as a label, counts as
    // the control.
    const UiRect box = rt->screenRect();
    const SceneObject* hit = topmost(box.centre());
    return hit && (hit == &control.object() || hit->isChildOf(control.object()));
}

SceneObject* EventSystem::shownSelection() const {
    SceneObject* object = selected_.get();
    // The selection is hidden, not cleared, while the pointer leads; the next key brings it back
    // if it is still usable.
    return keysLead_ && usable(object) ? object : nullptr;
}

Selectable* EventSystem::firstReachableSelectable() {
    Selectable* first = nullptr;
    glm::vec2 firstCentre(0.0f);
    std::pair<size_t, size_t> firstPlace{0, 0};
    for (Selectable* control : selectables_) {
        if (control->navigation == NavigationMode::None) continue;
        auto* rt = control->object().getComponent<RectTransform>();
        // reachable() hit-tests, which sorts the canvases drawingPlace reads.
        if (!rt || !reachable(*control)) continue;
        const glm::vec2 centre = rt->screenRect().centre();
        // The panel drawn last, and in it reading order: the highest row first (y is up), then from
        // the left.
        const std::pair<size_t, size_t> place = drawingPlace(control->object(), sorted_);
        // Centres within half a pixel in height count as one row, so small rounding differences do
        // not override the left-to-right order. At heights 300.0 and 300.3 the control further
        // left wins.
        const bool sameRow = std::abs(centre.y - firstCentre.y) <= 0.5f;
        const bool better = !first || place > firstPlace ||
                            (place == firstPlace &&
                             (centre.y > firstCentre.y + 0.5f || (sameRow && centre.x < firstCentre.x)));
        if (better) {
            first = control;
            firstCentre = centre;
            firstPlace = place;
        }
    }
    return first;
}

void EventSystem::onKey(UiKey key) {
    if (Trace::on()) Trace::write("key", "", "", static_cast<int>(key));
    // Set even when the key finds nothing to act on, so a selection made by this key shows at
    // once.
    keysLead_ = true;
    SceneObject* target = selected();
    auto* control = target ? target->getComponent<Selectable>() : nullptr;
    if (!control || !reachable(*control)) {
        // With nothing selected that a finger could reach (a panel closed over it, or opened over
        // it), the first direction key picks the first control on the screen, as a menu opened from
        // the keyboard or a pad would; a submit presses nothing.
        if (isDirection(key))
            if (Selectable* first = firstReachableSelectable()) first->select();
        // The key is used up here: a direction key that picks the first control does not also move
        // on from it.
        return;
    }
    switch (key) {
        case UiKey::Submit:
            execute<ISubmitHandler>(*target, UiEventKind::Submit, [](ISubmitHandler& h) { h.onSubmit(); });
            return;
        case UiKey::Cancel:
            execute<ICancelHandler>(*target, UiEventKind::Cancel, [](ICancelHandler& h) { h.onCancel(); });
            return;
        case UiKey::Up:
        case UiKey::Down:
        case UiKey::Left:
        case UiKey::Right: {
            AxisEvent axis;
            axis.direction = key == UiKey::Up     ? MoveDirection::Up
                             : key == UiKey::Down ? MoveDirection::Down
                             : key == UiKey::Left ? MoveDirection::Left
                                                  : MoveDirection::Right;
            execute<IMoveHandler>(*target, UiEventKind::Move, [&](IMoveHandler& h) { h.onMove(axis); });
            return;
        }
    }
}

}  // namespace sb
