/*
 * Loads a layer mask from a 32-bit number or a list of layer names, and saves it as names where
 * every set bit has one.
 */
#include "game/fighters/layer_mask.hpp"

#include <string>

#include "engine/core/layers.hpp"

namespace sb {

void Codec<fighters::LayerMask>::read(const json& j, fighters::LayerMask& out, ReadContext& ctx) {
    if (j.is_number_unsigned() || (j.is_number_integer() && j.get<long long>() >= 0)) {
        const auto bits = j.get<unsigned long long>();
        if (bits > 0xffffffffull) return ctx.error("a layer mask has 32 bits, got " + describeJson(j));
        out.value = static_cast<uint32_t>(bits);
        return;
    }
    if (!j.is_array())
        return ctx.error("expected a list of layer names or a mask number, got " + describeJson(j));
    // Bits collect in a local while each bad entry is reported and skipped, so one load shows all
    // the mistakes. Layers 0 and 3 give 1 | 8 = 9.
    uint32_t bits = 0;
    for (size_t i = 0; i < j.size(); ++i) {
        auto scope = ctx.enter(i);
        if (!j[i].is_string()) {
            ctx.error("expected a layer name, got " + describeJson(j[i]));
            continue;
        }
        const int layer = Layers::index(j[i].get<std::string>());
        if (layer < 0) {
            ctx.error("no layer is called \"" + j[i].get<std::string>() +
                      "\" (settings/layers.json names them)");
            continue;
        }
        bits |= 1u << layer;
    }
    out.value = bits;
}

json Codec<fighters::LayerMask>::write(const fighters::LayerMask& mask) {
    json names = json::array();
    for (int i = 0; i < Layers::kCount; ++i) {
        if ((mask.value & (1u << i)) == 0) continue;
        const std::string& name = Layers::name(i);
        // One unnamed bit turns the whole result into a number, since a list of names would lose
        // that bit. An empty mask becomes an empty list.
        if (name.empty()) return mask.value;  // a layer without a name: keep the number
        names.push_back(name);
    }
    return names;
}

}  // namespace sb
