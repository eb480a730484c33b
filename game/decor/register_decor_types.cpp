/*
 * Calls typeOf for the concrete transitions and helpers; the two shared transition bases are not
 * listed, and a new component needs its own line to be known by name.
 */
#include "game/decor/register_decor_types.hpp"

#include "game/decor/curve_transitions.hpp"
#include "game/decor/decor_utilities.hpp"

namespace sb::decor {

void registerDecorTypes() {
    typeOf<curveMove>();
    typeOf<curve_move_disable>();
    typeOf<curve_fadeout>();
    typeOf<curve_fadeout_image>();
    typeOf<popup_scaling>();
    typeOf<popup_scaling_disable>();
    typeOf<fade>();
    typeOf<on_enable_anim>();
    typeOf<diable_after>();
    typeOf<destroy_after>();
    typeOf<disbale_parent>();
    typeOf<texture_no>();
    typeOf<hint_mover>();
}

}  // namespace sb::decor
