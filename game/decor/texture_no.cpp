#include "game/decor/texture_no.hpp"

#include "engine/core/world.hpp"

namespace sb::decor {

namespace {

constexpr std::string_view kChangeTextureMessage = "change_tex";

}  // namespace

void texture_no::describe(TypeBuilder<texture_no>& t) {
    t.field("obj", &texture_no::obj).op("texture_is", &texture_no::texture_is);
}

void texture_no::texture_is(int no) {
    // Whatever shows the texture may not be there in every scene; nothing else depends on it.
    if (obj) world().send(*obj, kChangeTextureMessage, Value(no), SendMode::NoReceiverRequired);
}

}  // namespace sb::decor
