// A screenshot read back from a PNG for window tests, with pixel access and region counts, so the
// tests check what a person would (colours in places), not exact pixels.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace sb::test {

struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;  // rows from the top

    // Empty (width 0) when the file is missing or not a PNG.
    static Screenshot read(const std::string& path);
    bool empty() const { return rgb.empty(); }
    // A pixel, x from the left and y down from the top row.
    glm::ivec3 at(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
    // The same with y up from the bottom row (the interface's screen space).
    glm::ivec3 atFromBottom(int x, int y) const { return at(x, height - 1 - y); }
    // Pixels in [lo, hi) (top-left coordinates, clipped to the picture) for which pred holds.
    template <class Pred>
    int count(glm::ivec2 lo, glm::ivec2 hi, Pred pred) const {
        int n = 0;
        for (int y = std::max(lo.y, 0); y < std::min(hi.y, height); ++y)
            for (int x = std::max(lo.x, 0); x < std::min(hi.x, width); ++x) n += pred(at(x, y)) ? 1 : 0;
        return n;
    }
};

}  // namespace sb::test
