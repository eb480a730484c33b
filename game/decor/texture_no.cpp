#include "game/decor/texture_no.hpp"

#include "engine/core/world.hpp"

#include "game/names/messages.hpp"

namespace sb::decor {

namespace {}  // namespace

void texture_no::describe(TypeBuilder<texture_no>& t) {
    t.field("obj", &texture_no::obj).op("texture_is", &texture_no::texture_is);
}

void texture_no::texture_is(int no) {
    // Whatever shows the texture may not be there in every scene; nothing else depends on it.
    if (obj) world().send(*obj, messages::change_tex, no);
}

}  // namespace sb::decor
