// What the content fuzz targets share: one World on the project's content, made once, with the
// game's types registered and the log kept off the console (every input is bad input).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/world.hpp"

namespace sb::fuzz {

World& contentWorld();

inline std::string textOf(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace sb::fuzz
