/*
 * Keeps one process-wide table of layer names and turns names into indices and bit masks. Each
 * process reset restores the default names, so names set through define() last only until then.
 */
#include "engine/core/layers.hpp"

#include <array>

#include "engine/core/process_state.hpp"

namespace sb {
namespace {

std::array<std::string, Layers::kCount>& names() {
    static std::array<std::string, Layers::kCount> n;
    return n;
}

const bool registered = ProcessState::onReset([] { Layers::resetToDefaults(); });

}  // namespace

void Layers::resetToDefaults() {
    auto& n = names();
    n.fill("");
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
}

int Layers::index(std::string_view name) {
    // Unnamed layers hold an empty string, so an empty name would otherwise match the first of
    // them, layer 3 with the defaults.
    if (name.empty()) return -1;
    auto& n = names();
    for (int i = 0; i < kCount; ++i)
        if (n[static_cast<size_t>(i)] == name) return i;
    return -1;
}

const std::string& Layers::name(int index) {
    static const std::string none;
    return index >= 0 && index < kCount ? names()[static_cast<size_t>(index)] : none;
}

void Layers::define(int index, std::string name) {
    if (index >= 0 && index < kCount) names()[static_cast<size_t>(index)] = std::move(name);
}

uint32_t Layers::mask(std::initializer_list<std::string_view> layerNames) {
    uint32_t m = 0;
    for (auto n : layerNames) {
        const int i = index(n);
        // Unknown names add no bit; "Water" and "UI" give 0x30.
        if (i >= 0) m |= 1u << i;
    }
    return m;
}

}  // namespace sb
