// A set of layers as scene data: a list of layer names (["Environment", "Default"]) or a plain bit
// mask number. Names are checked when the content loads; an unknown one fails the load.
#pragma once

#include <cstdint>

#include "engine/core/codec.hpp"

namespace sb::fighters {

struct LayerMask {
    uint32_t value = 0;
    bool operator==(const LayerMask&) const = default;
};

}  // namespace sb::fighters

namespace sb {

template <>
struct Codec<fighters::LayerMask> {
    static void read(const json& j, fighters::LayerMask& out, ReadContext& ctx);
    static json write(const fighters::LayerMask& mask);
};

}  // namespace sb
