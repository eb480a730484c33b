/*
 * Keeps a control registered with the event system while it is active, selects it when pressed and
 * passes the selection on when a navigation move arrives. A move is resolved either through an
 * explicit link or by scoring the registered controls that lie in its direction, and the winner
 * selects itself through the event system. The only state changed here is the pressed flag; which
 * object is selected is the event system's business.
 */
#include "engine/ui/selectable.hpp"

#include <limits>

#include "engine/core/scene_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/rect_transform.hpp"

namespace sb {

void Selectable::describe(TypeBuilder<Selectable>& t) {
    t.field("interactable", &Selectable::interactable)
        .field("navigation", &Selectable::navigation)
        .field("selectOnUp", &Selectable::selectOnUp)
        .field("selectOnDown", &Selectable::selectOnDown)
        .field("selectOnLeft", &Selectable::selectOnLeft)
        .field("selectOnRight", &Selectable::selectOnRight)
        .op("select", &Selectable::select)
        .implements<IPointerDownHandler>()
        .implements<IPointerUpHandler>()
        .implements<ISelectHandler>()
        .implements<IDeselectHandler>()
        .implements<IMoveHandler>();
}

void Selectable::onActivate() {
    world().system<EventSystem>().addSelectable(*this);
}

void Selectable::onDeactivate() {
    // An element hidden in mid-press may get no release, so the flag is cleared here and does not
    // survive until it is shown again.
    pressed_ = false;
    if (auto* events = world().findSystem<EventSystem>()) events->removeSelectable(*this);
}

// All three must hold: the control's own flag, being live, and the consent of the canvas groups.
bool Selectable::isInteractable() const {
    return interactable && isLive() && CanvasGroup::allowsInteraction(object());
}

void Selectable::select() {
    world().system<EventSystem>().setSelected(&object());
}

namespace {

// An empty link, or one to an object without a Selectable, gives null, and the move then leads
// nowhere.
Selectable* explicitNeighbour(const Ref<SceneObject>& ref) {
    SceneObject* o = ref.get();
    return o ? o->getComponent<Selectable>() : nullptr;
}

// Where a ray from the centre of a rectangle along a direction leaves it.
glm::vec2 pointOnRectEdge(const UiRect& rect, glm::vec2 direction) {
    if (glm::length(direction) < 1e-6f) return rect.centre();
    // For a rectangle centred on (50, 20) and sized 100 by 40, the direction (0.6, 0.8) becomes
    // (0.75, 1) and gives (87.5, 40), a point on the upper edge.
    const float scale = std::max(std::abs(direction.x), std::abs(direction.y));
    direction /= scale;  // the longer component becomes +-1: a point on the unit square
    return rect.centre() + direction * rect.size * 0.5f;
}

glm::vec2 directionOf(MoveDirection d) {
    switch (d) {
        case MoveDirection::Left:
            return {-1.0f, 0.0f};
        case MoveDirection::Right:
            return {1.0f, 0.0f};
        case MoveDirection::Up:
            return {0.0f, 1.0f};
        case MoveDirection::Down:
            return {0.0f, -1.0f};
        case MoveDirection::None:
            break;
    }
    return {0.0f, 0.0f};
}

}  // namespace

Selectable* Selectable::findSelectable(glm::vec2 direction) {
    // Must come before normalizing, which would divide by zero. It also turns a move without
    // direction into no result.
    if (glm::length(direction) < 1e-6f) return nullptr;
    direction = glm::normalize(direction);
    auto* ownRect = getComponent<RectTransform>();
    // Without a rect transform the element counts as a rectangle of no size at its world position.
    const UiRect screen = ownRect ? ownRect->screenRect() : UiRect{glm::vec2(transform().position()), {}};
    // Measuring from the edge rather than the centre keeps a wide or tall element's own size out
    // of the distances.
    const glm::vec2 from = pointOnRectEdge(screen, direction);

    Selectable* best = nullptr;
    float bestScore = -std::numeric_limits<float>::infinity();
    auto* events = world().findSystem<EventSystem>();
    if (!events) return nullptr;
    for (Selectable* other : events->selectables()) {
        if (other == this || !other->isInteractable() || other->navigation == NavigationMode::None) continue;
        auto* rt = other->getComponent<RectTransform>();
        const glm::vec2 centre = rt ? rt->screenRect().centre() : glm::vec2(other->transform().position());
        const glm::vec2 toOther = centre - from;
        const float along = glm::dot(direction, toOther);
        if (along <= 0.0f) continue;  // behind or beside
        // This is the cosine of the angle divided by the distance, so near and straight ahead
        // wins. Moving right, a control at (100, 0) scores 0.01 and one at (60, 60) about 0.0083,
        // so the first is taken although it is farther away. The test above rules out a zero
        // distance.
        const float score = along / glm::dot(toOther, toOther);
        // On equal scores the control listed first stays.
        if (score > bestScore) {
            bestScore = score;
            best = other;
        }
    }
    return best;
}

Selectable* Selectable::findSelectableOn(MoveDirection direction) {
    switch (navigation) {
        case NavigationMode::None:
            return nullptr;
        // Explicit links are final: an empty one ends the move and does not fall back to the
        // search.
        case NavigationMode::Explicit:
            switch (direction) {
                case MoveDirection::Left:
                    return explicitNeighbour(selectOnLeft);
                case MoveDirection::Right:
                    return explicitNeighbour(selectOnRight);
                case MoveDirection::Up:
                    return explicitNeighbour(selectOnUp);
                case MoveDirection::Down:
                    return explicitNeighbour(selectOnDown);
                case MoveDirection::None:
                    return nullptr;
            }
            return nullptr;
        case NavigationMode::Horizontal:
            // The axis modes only refuse moves across their axis; moves along it use the same
            // search as Automatic.
            if (direction == MoveDirection::Up || direction == MoveDirection::Down) return nullptr;
            break;
        case NavigationMode::Vertical:
            if (direction == MoveDirection::Left || direction == MoveDirection::Right) return nullptr;
            break;
        case NavigationMode::Automatic:
            break;
    }
    // The direction is turned with the element, so a rotated menu navigates along its own axes.
    const glm::vec3 turned = transform().rotation() * glm::vec3(directionOf(direction), 0.0f);
    // Only x and y are kept, because the search compares positions in the screen plane.
    return findSelectable(glm::vec2(turned));
}

// This and the three below fix only the direction; the navigation mode still decides whether and
// how a neighbour is found.
Selectable* Selectable::findSelectableOnLeft() {
    return findSelectableOn(MoveDirection::Left);
}
Selectable* Selectable::findSelectableOnRight() {
    return findSelectableOn(MoveDirection::Right);
}
Selectable* Selectable::findSelectableOnUp() {
    return findSelectableOn(MoveDirection::Up);
}
Selectable* Selectable::findSelectableOnDown() {
    return findSelectableOn(MoveDirection::Down);
}

void Selectable::onPointerDown(PointerEvent&) {
    if (!isInteractable()) return;
    // A control outside navigation can still be pressed, but it leaves the current selection
    // alone.
    if (navigation != NavigationMode::None) select();
    pressed_ = true;
}

// Does not ask whether the control is interactable, so a press ends properly even if the control
// was disabled meanwhile.
void Selectable::onPointerUp(PointerEvent&) {
    pressed_ = false;
}

void Selectable::onMove(AxisEvent& event) {
    // Without a neighbour the selection stays where it is.
    if (Selectable* next = findSelectableOn(event.direction)) next->select();
}

}  // namespace sb
