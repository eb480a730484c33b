/*
 * Asks for the type of each concrete transition and helper, so that scene data can name them. The
 * shared bases CurveTransition and PopupTransition are not listed: setUp is still pure virtual in
 * both, so neither can be created by itself. A new component needs its own line here.
 */
#include "game/decor/register_decor_types.hpp"

#include "game/decor/curve_fadeout.hpp"
#include "game/decor/curve_fadeout_image.hpp"
#include "game/decor/curve_move.hpp"
#include "game/decor/curve_move_disable.hpp"
#include "game/decor/destroy_after.hpp"
#include "game/decor/diable_after.hpp"
#include "game/decor/disbale_parent.hpp"
#include "game/decor/fade.hpp"
#include "game/decor/hint_mover.hpp"
#include "game/decor/on_enable_anim.hpp"
#include "game/decor/popup_scaling.hpp"
#include "game/decor/popup_scaling_disable.hpp"
#include "game/decor/texture_no.hpp"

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
