#include "tools/ui_sprites/sprite_sheet.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

namespace sb::tools {

namespace {

using glm::vec2;
// Signed distance in pixels from a point to a shape's outline: negative inside.
using Shape = std::function<float(vec2)>;

float roundedBox(vec2 p, vec2 centre, vec2 half, float radius) {
    const vec2 q = glm::abs(p - centre) - half + vec2(radius);
    return glm::length(glm::max(q, vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float disc(vec2 p, vec2 centre, float radius) {
    return glm::length(p - centre) - radius;
}

float capsule(vec2 p, vec2 a, vec2 b, float radius) {
    const vec2 pa = p - a, ba = b - a;
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - radius;
}

// Any simple polygon, by the even-odd rule for the sign.
float polygon(vec2 p, const std::vector<vec2>& v) {
    float d = glm::dot(p - v[0], p - v[0]);
    float sign = 1.0f;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const vec2 e = v[j] - v[i], w = p - v[i];
        const vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
    }
    return sign * std::sqrt(d);
}

float unite(float a, float b) {
    return std::min(a, b);
}
float cut(float a, float b) {
    return std::max(a, -b);
}
// A union that melts the two shapes together over `k` pixels.
float blend(float a, float b, float k) {
    const float h = std::clamp(0.5f + 0.5f * (b - a) / k, 0.0f, 1.0f);
    return b + (a - b) * h - k * h * (1.0f - h);
}

struct Design {
    std::string name;
    glm::ivec2 size;
    glm::ivec4 border;
    Shape shape;  // in the sprite's own pixels, y down from its top-left corner
};

std::vector<Design> designs() {
    std::vector<Design> d;
    d.push_back({"rounded_rect", {64, 64}, {20, 20, 20, 20}, [](vec2 p) {
                     return roundedBox(p, {32, 32}, {31, 31}, 16);
                 }});
    d.push_back({"rounded_outline", {64, 64}, {20, 20, 20, 20}, [](vec2 p) {
                     return cut(roundedBox(p, {32, 32}, {31, 31}, 16), roundedBox(p, {32, 32}, {26, 26}, 11));
                 }});
    d.push_back({"pill", {64, 32}, {16, 16, 16, 16}, [](vec2 p) {
                     return roundedBox(p, {32, 16}, {31, 15}, 15);
                 }});
    d.push_back({"circle", {128, 128}, {0, 0, 0, 0}, [](vec2 p) { return disc(p, {64, 64}, 62); }});
    d.push_back({"ring", {128, 128}, {0, 0, 0, 0}, [](vec2 p) {
                     return std::abs(disc(p, {64, 64}, 57)) - 5.0f;
                 }});
    d.push_back({"fist", {128, 128}, {0, 0, 0, 0}, [](vec2 at) {
                     // Drawn small, then grown to fill the cell like the other icons.
                     constexpr float grow = 1.3f;
                     const vec2 p = vec2(58, 79) + (at - vec2(64, 64)) / grow;
                     float s = roundedBox(p, {62, 76}, {34, 26}, 14);  // the back of the hand
                     for (int i = 0; i < 4; ++i)                       // knuckles
                         s = blend(s, disc(p, {38.0f + 16.0f * static_cast<float>(i), 46}, 10), 4);
                     s = cut(s, capsule(p, {30, 60}, {86, 60}, 2.5f));     // the line of the folded fingers
                     s = blend(s, capsule(p, {30, 92}, {58, 74}, 11), 3);  // thumb
                     return grow * unite(s, roundedBox(p, {64, 112}, {22, 10}, 4));  // wrist
                 }});
    d.push_back({"foot", {128, 128}, {0, 0, 0, 0}, [](vec2 p) {
                     const float leg = roundedBox(p, {44, 50}, {16, 38}, 6);
                     const float shoe = roundedBox(p, {66, 98}, {44, 16}, 14);
                     return cut(blend(leg, shoe, 6), roundedBox(p, {66, 118}, {46, 3}, 1));  // sole line
                 }});
    d.push_back({"shield", {128, 128}, {0, 0, 0, 0}, [](vec2 p) {
                     std::vector<vec2> outline{{20, 18}, {64, 8},   {108, 18}, {106, 62},
                                               {92, 92}, {64, 120}, {36, 92},  {22, 62}};
                     const float outer = polygon(p, outline) - 2.0f;
                     std::vector<vec2> inner;
                     for (const vec2 v : outline) inner.push_back(vec2(64, 62) + (v - vec2(64, 62)) * 0.7f);
                     return cut(outer, std::abs(polygon(p, inner)) - 3.0f);  // an inner rim
                 }});
    d.push_back({"jump_arrow", {128, 128}, {0, 0, 0, 0}, [](vec2 p) {
                     const float head = polygon(p, {{64, 10}, {112, 62}, {16, 62}}) - 3.0f;
                     return unite(head, roundedBox(p, {64, 88}, {17, 30}, 4));
                 }});
    d.push_back({"pause", {128, 128}, {0, 0, 0, 0}, [](vec2 p) {
                     return unite(roundedBox(p, {42, 64}, {14, 46}, 5), roundedBox(p, {86, 64}, {14, 46}, 5));
                 }});
    d.push_back({"medkit", {128, 128}, {0, 0, 0, 0}, [](vec2 p) {
                     const float box = roundedBox(p, {64, 70}, {56, 44}, 12);
                     const float handle =
                         cut(roundedBox(p, {64, 24}, {22, 14}, 6), roundedBox(p, {64, 28}, {13, 8}, 3));
                     const float cross =
                         unite(roundedBox(p, {64, 70}, {9, 28}, 2), roundedBox(p, {64, 70}, {28, 9}, 2));
                     return unite(cut(box, cross), handle);
                 }});
    d.push_back(
        {"fire", {128, 128}, {0, 0, 0, 0}, [](vec2 p) {
             const float outer = blend(disc(p, {64, 84}, 36), polygon(p, {{30, 80}, {70, 4}, {98, 80}}), 12);
             const float tongue = blend(disc(p, {34, 72}, 12), polygon(p, {{22, 72}, {26, 30}, {46, 72}}), 6);
             const float inner = blend(disc(p, {64, 96}, 16), polygon(p, {{48, 96}, {62, 50}, {80, 96}}), 8);
             return cut(blend(outer, tongue, 6), inner);
         }});
    return d;
}

}  // namespace

SpriteSheet paintSpriteSheet() {
    constexpr int kSide = 1024, kPad = 2;
    const std::vector<Design> all = designs();
    SpriteSheet sheet;
    // Shelf packing in the designs' order: the sheet is the same every time it is painted.
    int x = kPad, y = kPad, shelf = 0;
    for (const Design& d : all) {
        if (x + d.size.x + kPad > kSide) {
            x = kPad;
            y += shelf + kPad;
            shelf = 0;
        }
        sheet.sprites.push_back({d.name, {x, y, d.size.x, d.size.y}, d.border});
        x += d.size.x + kPad;
        shelf = std::max(shelf, d.size.y);
    }
    sheet.width = kSide;
    sheet.height = 64;
    while (sheet.height < y + shelf + kPad) sheet.height *= 2;
    sheet.rgba.assign(static_cast<size_t>(sheet.width) * static_cast<size_t>(sheet.height) * 4, 0);
    for (size_t i = 0; i < all.size(); ++i) {
        const Design& d = all[i];
        const glm::ivec4 at = sheet.sprites[i].rect;
        for (int py = 0; py < d.size.y; ++py)
            for (int px = 0; px < d.size.x; ++px) {
                const float distance =
                    d.shape(vec2(static_cast<float>(px) + 0.5f, static_cast<float>(py) + 0.5f));
                const float coverage = std::clamp(0.5f - distance, 0.0f, 1.0f);
                const size_t pixel = static_cast<size_t>(at.y + py) * static_cast<size_t>(sheet.width) +
                                     static_cast<size_t>(at.x + px);
                uint8_t* out = &sheet.rgba[pixel * 4];
                out[0] = out[1] = out[2] = 255;  // white under the alpha, so tints and filtering stay clean
                out[3] = static_cast<uint8_t>(std::lround(coverage * 255.0f));
            }
    }
    return sheet;
}

std::string spriteRecord(const SheetSprite& s) {
    auto list = [](glm::ivec4 v) {
        return "[" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ", " +
               std::to_string(v.w) + "]";
    };
    return std::string("{\"texture\": \"") + kSheetTexture + "\", \"size\": [" + std::to_string(s.rect.z) +
           ", " + std::to_string(s.rect.w) + "], \"rect\": " + list(s.rect) +
           ", \"border\": " + list(s.border) + "}\n";
}

}  // namespace sb::tools
