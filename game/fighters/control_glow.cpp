/*
 * Drives an Image's alpha from pointer events: press, release, activation and deactivation all go
 * through show(), which stores the state and picks one of two alphas. The description also
 * registers a check that reports bad alphas or a missing Image.
 */
#include "game/fighters/control_glow.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/read_context.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/ui/image.hpp"

namespace sb::fighters {

void ControlGlow::describe(TypeBuilder<ControlGlow>& t) {
    t.field("restAlpha", &ControlGlow::restAlpha)
        .field("pressedAlpha", &ControlGlow::pressedAlpha)
        .implements<IPointerDownHandler>()
        .implements<IPointerUpHandler>()
        .checkOnObject([](const ControlGlow& glow, const std::vector<const TypeInfo*>& types,
                          ReadContext& ctx) {
            // Both ends are allowed: 0 and 1 pass, while 1.2 is reported under the field's name.
            const auto alphaOutside = [&](const char* field, float alpha) {
                if (alpha >= 0.0f && alpha <= 1.0f) return;
                auto scope = ctx.enter(field);
                ctx.error(std::string("an alpha from 0 to 1, not ") + std::to_string(alpha));
            };
            alphaOutside("restAlpha", glow.restAlpha);
            alphaOutside("pressedAlpha", glow.pressedAlpha);
            const bool hasImage = std::any_of(
                types.begin(), types.end(), [](const TypeInfo* type) { return type->isA(typeOf<Image>()); });
            if (!hasImage) ctx.error("an Image on the same object, whose alpha the glow sets");
        });
}

void ControlGlow::show(bool lit) {
    lit_ = lit;
    // The state is stored before this lookup, so isLit() answers even on an object without an
    // Image.
    if (Image* image = getComponent<Image>()) image->setAlpha(lit ? pressedAlpha : restAlpha);
}

// Replaces whatever alpha the Image was given with the rest alpha.
void ControlGlow::onActivate() {
    show(false);
}

void ControlGlow::onDeactivate() {
    show(false);
}

void ControlGlow::onPointerDown(PointerEvent& /*event*/) {
    show(true);
}

void ControlGlow::onPointerUp(PointerEvent& /*event*/) {
    show(false);
}

}  // namespace sb::fighters
