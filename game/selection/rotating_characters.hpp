// RotatingCharacters: dragging across the showroom turns the fighter shown, ten degrees a step the
// way the finger goes. It sits on an interface element over the showroom; it turns `Character`, or
// else the model that shows in `showroom` (by default the showroom tagged "characters").
#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/ui/pointer_event.hpp"

namespace sb::selection {

class characer_selection_env;

class RotatingCharacters : public Component, public IPointerDownHandler, public IDragHandler {
    REFLECT_TYPE(RotatingCharacters, Component)
  public:
    Ref<SceneObject> Character;
    Ref<characer_selection_env> showroom;
    glm::vec3 LastMousePos{0.0f};

    static void describe(TypeBuilder<RotatingCharacters>& t);
    void onPointerDown(PointerEvent& event) override;
    void onDrag(PointerEvent& event) override;

    // The object a drag turns now, or null.
    SceneObject* turned() const;
};

}  // namespace sb::selection
