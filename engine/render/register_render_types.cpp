/*
 * Calls typeOf once for each of four component types; a further type is registered by adding its
 * call here.
 */
#include "engine/render/register_render_types.hpp"

#include "engine/render/camera.hpp"
#include "engine/render/particle_emitter.hpp"
#include "engine/render/shape_palette.hpp"
#include "engine/render/shape_renderer.hpp"

namespace sb {

void registerRenderTypes() {
    typeOf<Camera>();
    typeOf<ShapeRenderer>();
    typeOf<ShapePalette>();
    typeOf<ParticleEmitter>();
}

}  // namespace sb
