/*
 * Searches a model and its children for a live, visible ShapeRenderer, and treats a model with no
 * renderers as visible.
 */
#include "game/fighters/model_visibility.hpp"

#include "engine/core/scene_object.hpp"
#include "engine/render/shape_renderer.hpp"

namespace sb::fighters {

bool modelVisible(const SceneObject* model) {
    if (!model) return true;
    bool anyRenderer = false;
    bool visible = false;
    // A lambda cannot name itself, so it receives itself as self in order to recurse.
    auto visit = [&](const SceneObject& o, auto& self) -> void {
        for (ShapeRenderer* r : o.getComponents<ShapeRenderer>()) {
            anyRenderer = true;
            if (r->isLive() && r->isVisible()) visible = true;
        }
        for (size_t i = 0; i < o.childCount() && !visible; ++i) self(o.child(i), self);
    };
    visit(*model, visit);
    return !anyRenderer || visible;
}

}  // namespace sb::fighters
