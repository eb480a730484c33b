/*
 * Turns pointer drags into turns of a showroom model about the vertical axis. A press stores the
 * starting position, and each drag event compares with the last one stored.
 */
#include "game/selection/rotating_characters.hpp"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"

#include "game/names/tags.hpp"
#include "game/selection/characer_selection_env.hpp"

namespace sb::selection {

namespace {
constexpr float kStepDegrees = 10.0f;
}

void RotatingCharacters::describe(TypeBuilder<RotatingCharacters>& t) {
    t.field("Character", &RotatingCharacters::Character)
        .field("showroom", &RotatingCharacters::showroom)
        .field("LastMousePos", &RotatingCharacters::LastMousePos)
        .implements<IPointerDownHandler>()
        .implements<IDragHandler>();
}

// Character wins over showroom, and the tag is searched only when neither is set. The result is
// not kept, so a drag follows whichever model the showroom shows at that moment.
SceneObject* RotatingCharacters::turned() const {
    if (Character) return Character.get();
    const characer_selection_env* room = showroom.get();
    if (!room)
        if (SceneObject* tagged = world().findWithTag(tags::characters))
            room = tagged->getComponent<characer_selection_env>();
    return room ? room->shownModel() : nullptr;
}

void RotatingCharacters::onPointerDown(PointerEvent& event) {
    LastMousePos = glm::vec3(event.position, 0.0f);
}

void RotatingCharacters::onDrag(PointerEvent& event) {
    const float dx = event.position.x - LastMousePos.x;
    if (dx == 0.0f) return;
    if (SceneObject* model = turned()) {
        // Only the direction counts: a move of 3 or of 40 to the right both turn the model by -10
        // degrees.
        const float degrees = dx > 0.0f ? -kStepDegrees : kStepDegrees;
        Transform& t = model->transform();
        // Multiplying on the left turns the model about its parent's vertical axis, so a tilt of
        // its own does not tilt the turn.
        t.setLocalRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f)) *
                           t.localRotation());
    }
    // Stored even when there is no model, so the next event measures only its own movement.
    LastMousePos = glm::vec3(event.position, 0.0f);
}

}  // namespace sb::selection
