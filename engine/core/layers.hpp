// The 32 named layers. Names come from content/settings/layers.json; a mask has bit i for layer i.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace sb {

class Layers {
  public:
    static constexpr int kCount = 32;
    static constexpr uint32_t kAll = 0xffffffffu;

    // The layer's index, or -1 for a name no layer has.
    static int index(std::string_view name);
    static const std::string& name(int index);
    static void define(int index, std::string name);
    static uint32_t mask(std::initializer_list<std::string_view> names);
    static void resetToDefaults();
};

}  // namespace sb
