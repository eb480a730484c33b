/*
 * Paints icons and portraits from mathematical shapes into one RGBA sheet, and reads the portrait
 * descriptions from JSON. A shape is a function from a point to a signed distance in pixels; small
 * primitives are combined by min, max and blending into designs, which hold coloured layers.
 * paintSpriteSheet first places the designs on shelves, then samples their layers at each pixel
 * centre and turns distance into coverage. Looks from readPortraitLooks become extra designs after
 * the fixed ones, and spriteRecord writes one placed sprite as JSON text. The functions share no
 * mutable state, so equal input gives an equal sheet.
 */
#include "tools/ui_sprites/sprite_sheet.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>
#include <numbers>
#include <vector>

#include "engine/core/scene_data.hpp"

namespace sb::tools {

namespace {

using glm::vec2;
// Signed distance in pixels from a point to a shape's outline: negative inside.
using Shape = std::function<float(vec2)>;

// `half` includes the rounding, so `radius` must not exceed its smaller component or the shape
// outgrows the box. The box is shrunk by the radius, measured, then grown back: with half 31 and
// radius 16 the centre gives q = -15 and a result of -15 - 16 = -31, the true distance to the
// side.
float roundedBox(vec2 p, vec2 centre, vec2 half, float radius) {
    const vec2 q = glm::abs(p - centre) - half + vec2(radius);
    return glm::length(glm::max(q, vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float disc(vec2 p, vec2 centre, float radius) {
    return glm::length(p - centre) - radius;
}

// Projects p onto the segment and clamps to its ends, which makes the caps round. The two ends
// must differ, since the projection divides by the squared length; use disc for a single point.
float capsule(vec2 p, vec2 a, vec2 b, float radius) {
    const vec2 pa = p - a, ba = b - a;
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - radius;
}

// Any simple polygon, by the even-odd rule for the sign.
float polygon(vec2 p, const std::vector<vec2>& v) {
    // `d` holds the squared distance to the nearest edge so far, so the root is taken just once,
    // at the end. The list needs at least one point, and no two neighbouring points may coincide
    // because each edge's squared length is a divisor.
    float d = glm::dot(p - v[0], p - v[0]);
    float sign = 1.0f;
    // `j` trails `i` and starts at the last point, so the closing edge is included and callers
    // don't repeat the first point.
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const vec2 e = v[j] - v[i], w = p - v[i];
        const vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        // True when the edge crosses p's height on one particular side of p. Each such crossing
        // flips the sign: an odd number leaves it negative, which means inside.
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
    }
    return sign * std::sqrt(d);
}

// The smaller distance wins, so a point is inside when it is inside either shape.
float unite(float a, float b) {
    return std::min(a, b);
}
// Negating b swaps its inside and outside; the larger distance then keeps only the points in a and
// not in b. The order of the arguments matters.
float cut(float a, float b) {
    return std::max(a, -b);
}
// A union that melts the two shapes together over `k` pixels.
float blend(float a, float b, float k) {
    // Where the distances differ by k or more, h is 0 or 1 and the result equals unite. Between
    // those it dips below both: with a = b and k = 4, h is 0.5 and the result is a - 1, which
    // fills the crease by one pixel. k must be above zero.
    const float h = std::clamp(0.5f + 0.5f * (b - a) / k, 0.0f, 1.0f);
    return b + (a - b) * h - k * h * (1.0f - h);
}

// One coat of paint: a shape filled with a colour, laid over the coats before it.
struct Layer {
    Shape shape;  // in the sprite's own pixels, y down from its top-left corner
    glm::vec3 colour{1.0f};
};

// A sprite before it has a place on the sheet. Layers are painted from first to last, so a later
// one covers an earlier one; the border is only carried through to the sprite's record.
struct Design {
    std::string name;
    glm::ivec2 size;
    glm::ivec4 border;
    std::vector<Layer> layers;

    // The icons: one white shape that the image's colour tints.
    Design(std::string n, glm::ivec2 s, glm::ivec4 b, Shape shape)
        : name(std::move(n)), size(s), border(b), layers{{std::move(shape), glm::vec3(1.0f)}} {}
    // For sprites with coloured coats of their own, such as the portraits; these get a zero
    // border.
    Design(std::string n, glm::ivec2 s, std::vector<Layer> l)
        : name(std::move(n)), size(s), border(0), layers(std::move(l)) {}
};

float ellipse(vec2 p, vec2 centre, vec2 radii) {
    // Scaled to the smaller radius: close enough to a true distance for soft edges of a pixel.
    const vec2 q = (p - centre) / radii;
    // Exact along the shorter axis, too small along the longer one: for radii 25 and 29, a point 5
    // pixels beyond the side gives 5, but one 5 pixels below the bottom gives about 4.3.
    return (glm::length(q) - 1.0f) * std::min(radii.x, radii.y);
}

// A head-and-shoulders bust in a round frame: the backdrop disc, the shirt, the neck and head in the
// skin colour, the hair by style, and a face of brows, eyes and mouth.
Design portraitDesign(const PortraitLook& look) {
    using Hair = PortraitLook::Hair;
    const vec2 c(64, 64);
    const vec2 head(64, 58);
    auto frame = [c](vec2 p) { return disc(p, c, 61); };
    // Taking the larger distance intersects a part with the frame, so shoulders and hair end at
    // the round edge. The lambdas copy what they capture because the layers outlive this function.
    auto inside = [frame](Shape s) { return [frame, s](vec2 p) { return std::max(s(p), frame(p)); }; };
    const glm::vec3 dark = look.skin * 0.25f;
    std::vector<Layer> l;
    l.push_back({frame, glm::vec3(1.0f)});  // the white rim
    // Five pixels smaller than the frame, which leaves a ring of the white coat visible.
    l.push_back({[c](vec2 p) { return disc(p, c, 56); }, look.backdrop});
    // Clipped to the frame's radius of 61, not the backdrop's 56, so the shirt also covers the rim
    // at the bottom.
    l.push_back({inside([](vec2 p) { return roundedBox(p, {64, 124}, {50, 26}, 22); }), look.shirt});
    l.push_back({inside([](vec2 p) { return roundedBox(p, {64, 92}, {11, 12}, 4); }), look.skin * 0.85f});
    if (look.hairStyle == Hair::Long)  // hair falling behind the head to the shoulders
        l.push_back({inside([head](vec2 p) {
                         // Must be painted before the head. The box is 30 wide to each side and
                         // the head 25, so about 5 pixels of hair show beside the face.
                         return roundedBox(p, head + vec2(0, 14), {30, 30}, 16);
                     }),
                     look.hair});
    l.push_back({[head](vec2 p) { return ellipse(p, head, {25, 29}); }, look.skin});
    switch (look.hairStyle) {
        case Hair::Short:
        case Hair::Long:
            // An ellipse slightly larger than the head, with everything below y = 50 cut away (58
            // + 14 - 22), leaves a cap ending near the brows. The cutting box is wider than the
            // ellipse, so no hair remains at the sides.
            l.push_back({[head](vec2 p) {
                             return cut(ellipse(p, head + vec2(0, -6), {27, 27}),
                                        roundedBox(p, head + vec2(0, 14), {30, 22}, 4));
                         },
                         look.hair});
            break;
        case Hair::Mohawk:
            // The crest runs from y = 16 to 44 while the head starts at 29, so it stands 13 pixels
            // clear and overlaps the skull without a gap.
            l.push_back({[head](vec2 p) {
                             return roundedBox(p, head + vec2(0, -28), {6, 14}, 5);
                         },
                         look.hair});
            break;
        case Hair::Bandana:
            // The same kind of cap plus a short tail to the right, painted in the look's hair
            // colour, which here serves as the cloth.
            l.push_back({[head](vec2 p) {
                             return unite(cut(ellipse(p, head + vec2(0, -4), {27, 27}),
                                              roundedBox(p, head + vec2(0, 16), {30, 24}, 2)),
                                          capsule(p, head + vec2(24, -6), head + vec2(36, 4), 4));
                         },
                         look.hair});
            break;
        case Hair::Bald:
            break;
    }
    // Brows: level for the fighters, slanting down to the nose for a scowl.
    const float slant = look.scowl ? 4.0f : 0.0f;
    // y grows downwards, so adding the slant lowers the inner ends: a scowl puts them at y = 53
    // and the outer ends at 45, while level brows have both at 49. Painted after the hair so the
    // cap cannot hide them.
    l.push_back({[head, slant](vec2 p) {
                     return unite(capsule(p, head + vec2(-15, -9 - slant), head + vec2(-5, -9 + slant), 2.2f),
                                  capsule(p, head + vec2(5, -9 + slant), head + vec2(15, -9 - slant), 2.2f));
                 },
                 dark});
    l.push_back({[head](vec2 p) {
                     return unite(disc(p, head + vec2(-10, -1), 3.2f), disc(p, head + vec2(10, -1), 3.2f));
                 },
                 dark});
    l.push_back({[head](vec2 p) { return capsule(p, head + vec2(-7, 16), head + vec2(7, 16), 1.8f); }, dark});
    return Design(look.name, {128, 128}, std::move(l));
}

// A fighter in a high side kick: the head, the body and arms, the standing leg, and the kicking
// leg stretched out level with the shoe's sole to the target (a lone leg and shoe read as a letter).
float kickingLeg(vec2 p) {
    // Neighbouring limbs share these joints, so moving one keeps the leg connected; the shoe is
    // placed relative to the ankle too.
    const vec2 hip(46, 74), knee(78, 62), ankle(104, 52);
    float s = disc(p, {34, 20}, 12);                                  // head
    s = unite(s, capsule(p, {37, 38}, hip, 9));                       // body
    s = unite(s, capsule(p, {39, 44}, {18, 58}, 5));                  // the guarding arm
    s = unite(s, capsule(p, {41, 44}, {62, 34}, 5));                  // the arm thrown back
    s = unite(s, capsule(p, hip, {40, 100}, 8));                      // standing thigh
    s = unite(s, capsule(p, {40, 100}, {42, 118}, 7));                // standing shin
    s = unite(s, capsule(p, {42, 120}, {26, 120}, 5));                // standing foot
    s = blend(s, capsule(p, hip, knee, 9), 3);                        // kicking thigh
    s = unite(s, capsule(p, knee, ankle, 8));                         // kicking shin
    return unite(s, roundedBox(p, ankle + vec2(8, -6), {7, 14}, 5));  // the shoe, toes up
}

// An icon drawn smaller towards the lower right with speed lines trailing to its left: the same
// blow thrown out of a run.
Shape onTheRun(Shape icon) {
    // Each point is mapped back to the icon's full-size drawing, with the anchor staying put: the
    // icon's (64, 64) appears at (79, 75.5). The distance is multiplied by the same factor to
    // remain in pixels; otherwise the soft edge would become narrower than one pixel.
    return [icon](vec2 p) {
        constexpr float shrink = 0.75f;
        const vec2 anchor(124, 110);
        const float drawn = shrink * icon(anchor + (p - anchor) / shrink);
        float lines = capsule(p, {8, 40}, {30, 40}, 4);
        lines = unite(lines, capsule(p, {4, 60}, {26, 60}, 4));
        lines = unite(lines, capsule(p, {8, 80}, {30, 80}, 4));
        return unite(drawn, lines);
    };
}

float fistShape(vec2 at) {
    // Drawn small, then grown to fill the cell like the other icons.
    constexpr float grow = 1.3f;
    // The middle of the cell looks up (58, 79) in the small drawing, so the coordinates below are
    // the drawing's, not the cell's. The return value is scaled by `grow` to turn its distances
    // back into cell pixels.
    const vec2 p = vec2(58, 79) + (at - vec2(64, 64)) / grow;
    float s = roundedBox(p, {62, 76}, {34, 26}, 14);  // the back of the hand
    for (int i = 0; i < 4; ++i)                       // knuckles
        s = blend(s, disc(p, {38.0f + 16.0f * static_cast<float>(i), 46}, 10), 4);
    s = cut(s, capsule(p, {30, 60}, {86, 60}, 2.5f));               // the line of the folded fingers
    s = blend(s, capsule(p, {30, 92}, {58, 74}, 11), 3);            // thumb
    return grow * unite(s, roundedBox(p, {64, 112}, {22, 10}, 4));  // wrist
}

float boltShape(vec2 p) {
    // Subtracting from a distance moves the outline outwards, here by 2 pixels, and rounds the
    // outer corners.
    return polygon(p, {{78, 6}, {28, 72}, {60, 72}, {46, 122}, {100, 50}, {68, 50}, {86, 6}}) - 2.0f;
}

// Two chevrons pointing ahead: run.
float dashArrows(vec2 p) {
    const auto chevron = [&](float x) {
        return unite(capsule(p, {x, 28}, {x + 30, 64}, 9), capsule(p, {x + 30, 64}, {x, 100}, 9));
    };
    return unite(chevron(26), chevron(66));
}

// The order decides each sprite's place on the sheet. Portraits come last, so adding or removing
// looks leaves the icons where they were.
std::vector<Design> designs(const std::vector<PortraitLook>& portraits) {
    std::vector<Design> d;
    // The shape keeps a one-pixel margin in its cell; margin and corner radius take 17 pixels,
    // which the border of 20 covers.
    d.push_back({"rounded_rect", {64, 64}, {20, 20, 20, 20}, [](vec2 p) {
                     return roundedBox(p, {32, 32}, {31, 31}, 16);
                 }});
    // The inner box is 5 smaller in both half size and radius, so the corners share a centre and
    // the line is 5 pixels wide all round.
    d.push_back({"rounded_outline", {64, 64}, {20, 20, 20, 20}, [](vec2 p) {
                     return cut(roundedBox(p, {32, 32}, {31, 31}, 16), roundedBox(p, {32, 32}, {26, 26}, 11));
                 }});
    d.push_back({"pill", {64, 32}, {16, 16, 16, 16}, [](vec2 p) {
                     return roundedBox(p, {32, 16}, {31, 15}, 15);
                 }});
    d.push_back({"circle", {128, 128}, {0, 0, 0, 0}, [](vec2 p) { return disc(p, {64, 64}, 62); }});
    d.push_back({"ring", {128, 128}, {0, 0, 0, 0}, [](vec2 p) {
                     // The absolute distance to the circle of radius 57, less 5, gives a band from
                     // 52 to 62, whose outer edge matches the "circle" sprite.
                     return std::abs(disc(p, {64, 64}, 57)) - 5.0f;
                 }});
    d.push_back({"fist", {128, 128}, {0, 0, 0, 0}, fistShape});
    d.push_back({"foot", {128, 128}, {0, 0, 0, 0}, kickingLeg});
    d.push_back({"shield", {128, 128}, {0, 0, 0, 0}, [](vec2 p) {
                     std::vector<vec2> outline{{20, 18}, {64, 8},   {108, 18}, {106, 62},
                                               {92, 92}, {64, 120}, {36, 92},  {22, 62}};
                     const float outer = polygon(p, outline) - 2.0f;
                     std::vector<vec2> inner;
                     for (const vec2 v : outline) inner.push_back(vec2(64, 62) + (v - vec2(64, 62)) * 0.7f);
                     // The same band method cuts a 6-pixel clear line along the outline shrunk to
                     // 0.7.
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
                     // The hollow is cut from the handle before the union with the box. It reaches
                     // down to y = 36 and the box starts at 26, so cutting it last would bite into
                     // the box.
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
             // The inner flame is cut last, so the hole goes through both the main flame and the
             // side tongue.
             return cut(blend(outer, tongue, 6), inner);
         }});
    d.push_back({"star", {128, 128}, {0, 0, 0, 0}, [](vec2 p) {
                     std::vector<vec2> points;
                     for (int i = 0; i < 10; ++i) {
                         // Steps of 36 degrees starting at -90, which is up because y grows
                         // downwards. Even points lie at radius 60 and odd ones at 25: i = 0 gives
                         // (64, 8), i = 1 about (78.7, 47.8).
                         const float a = -0.5f * std::numbers::pi_v<float> +
                                         static_cast<float>(i) * std::numbers::pi_v<float> / 5.0f;
                         const float r = i % 2 == 0 ? 60.0f : 25.0f;
                         points.push_back(vec2(64, 68) + r * vec2(std::cos(a), std::sin(a)));
                     }
                     return polygon(p, points) + 1.0f;
                 }});
    d.push_back({"bolt", {128, 128}, {0, 0, 0, 0}, boltShape});
    d.push_back({"grab", {128, 128}, {0, 0, 0, 0}, [](vec2 p) {
                     // An open hand reaching out: the palm, four fingers and the thumb.
                     float s = roundedBox(p, {64, 84}, {30, 26}, 12);
                     for (int i = 0; i < 4; ++i) {
                         // Fingers 13 pixels thick stand 14.5 apart, at x = 42, 56.5, 71 and 85.5,
                         // so a narrow gap stays between them above the palm.
                         const float x = 42.0f + 14.5f * static_cast<float>(i);
                         const float top = i == 0 || i == 3 ? 34.0f : 22.0f;
                         s = blend(s, capsule(p, {x, 70}, {x, top}, 6.5f), 2);
                     }
                     s = blend(s, capsule(p, {38, 92}, {16, 62}, 7.5f), 3);
                     return unite(s, roundedBox(p, {66, 118}, {20, 8}, 3));  // the wrist
                 }});
    d.push_back({"dash", {128, 128}, {0, 0, 0, 0}, dashArrows});
    d.push_back({"run_fist", {128, 128}, {0, 0, 0, 0}, onTheRun(fistShape)});
    d.push_back({"run_foot", {128, 128}, {0, 0, 0, 0}, onTheRun(kickingLeg)});
    d.push_back({"run_bolt", {128, 128}, {0, 0, 0, 0}, onTheRun(boltShape)});
    for (const PortraitLook& look : portraits) d.push_back(portraitDesign(look));
    return d;
}

}  // namespace

SpriteSheet paintSpriteSheet(const std::vector<PortraitLook>& portraits) {
    constexpr int kSide = 1024, kPad = 2;
    const std::vector<Design> all = designs(portraits);
    SpriteSheet sheet;
    // Shelf packing in the designs' order: the sheet is the same every time it is painted.
    int x = kPad, y = kPad, shelf = 0;
    for (const Design& d : all) {
        // Starts a new shelf when the design and its right-hand padding don't fit. With the fixed
        // designs, "jump_arrow" sits at x = 850 and moves x to 980; "pause" would need 1110, so it
        // goes to (2, 132). A design may be at most 1020 wide, since even an empty shelf holds no
        // more.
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
    // Doubled until the last shelf and its padding fit: the fixed designs alone need 392 rows,
    // which gives 512.
    sheet.height = 64;
    while (sheet.height < y + shelf + kPad) sheet.height *= 2;
    sheet.rgba.assign(static_cast<size_t>(sheet.width) * static_cast<size_t>(sheet.height) * 4, 0);
    for (size_t i = 0; i < all.size(); ++i) {
        const Design& d = all[i];
        // Relies on the packing loop having pushed exactly one sprite per design, in the same
        // order.
        const glm::ivec4 at = sheet.sprites[i].rect;
        for (int py = 0; py < d.size.y; ++py)
            for (int px = 0; px < d.size.x; ++px) {
                const vec2 centre(static_cast<float>(px) + 0.5f, static_cast<float>(py) + 0.5f);
                // Coats laid over each other in premultiplied colour, then stored straight.
                glm::vec3 colour(0.0f);
                float alpha = 0.0f;
                for (const Layer& layer : d.layers) {
                    // A one-pixel ramp across the outline: distance 0 gives half coverage, -0.5 or
                    // less gives full, 0.5 or more gives none. This is why scaled shapes must
                    // return distances in pixels.
                    const float coverage = std::clamp(0.5f - layer.shape(centre), 0.0f, 1.0f);
                    colour = layer.colour * coverage + colour * (1.0f - coverage);
                    alpha = coverage + alpha * (1.0f - coverage);
                }
                // Clear pixels stay white, so filtering at the edges of the icons never darkens.
                const glm::vec3 straight = alpha > 0.0f ? colour / alpha : glm::vec3(1.0f);
                const size_t pixel = static_cast<size_t>(at.y + py) * static_cast<size_t>(sheet.width) +
                                     static_cast<size_t>(at.x + px);
                uint8_t* out = &sheet.rgba[pixel * 4];
                for (int k = 0; k < 3; ++k)
                    out[k] = static_cast<uint8_t>(std::lround(std::clamp(straight[k], 0.0f, 1.0f) * 255.0f));
                out[3] = static_cast<uint8_t>(std::lround(alpha * 255.0f));
            }
    }
    return sheet;
}

// All or nothing: the first bad entry sets `error` and returns an empty list. `error` is not
// touched on success, and an empty "portraits" array is valid, so callers should pass an empty
// string and test that rather than the list.
std::vector<PortraitLook> readPortraitLooks(const std::string& text, const std::string& file,
                                            std::string& error) {
    std::vector<LoadError> errors;
    nlohmann::json doc;
    if (!parseJsonText(text, file, doc, errors)) {
        error = errors.empty() ? file + ": not valid JSON" : errors.front().text();
        return {};
    }
    std::vector<PortraitLook> looks;
    const auto list = doc.find("portraits");
    if (!doc.is_object() || list == doc.end() || !list->is_array()) {
        error = file + ": expected an object with a \"portraits\" array";
        return {};
    }
    // The error message for "hair_style" repeats these names by hand, so a new style must be added
    // in both places.
    static const std::pair<const char*, PortraitLook::Hair> styles[] = {
        {"short", PortraitLook::Hair::Short},
        {"long", PortraitLook::Hair::Long},
        {"bald", PortraitLook::Hair::Bald},
        {"mohawk", PortraitLook::Hair::Mohawk},
        {"bandana", PortraitLook::Hair::Bandana}};
    for (size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& entry = (*list)[i];
        const std::string where = file + ": portraits[" + std::to_string(i) + "]";
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() ||
            entry["name"].get<std::string>().empty()) {
            error = where + ": expected an object with a non-empty \"name\"";
            return {};
        }
        PortraitLook look;
        look.name = entry["name"].get<std::string>();
        // Each key is paired with the field it fills in this entry's look. An absent key is
        // skipped and the field keeps its default.
        for (const auto& [key, target] : {std::pair<const char*, glm::vec3*>{"shirt", &look.shirt},
                                          {"skin", &look.skin},
                                          {"hair", &look.hair},
                                          {"backdrop", &look.backdrop}}) {
            if (!entry.contains(key)) continue;
            const nlohmann::json& v = entry[key];
            const bool ok =
                v.is_array() && v.size() == 3 && std::all_of(v.begin(), v.end(), [](const nlohmann::json& x) {
                    // The type is tested first because get<double> throws on a value that isn't a
                    // number. Integers such as 0 and 1 pass as well.
                    return x.is_number() && x.get<double>() >= 0.0 && x.get<double>() <= 1.0;
                });
            if (!ok) {
                error = where + " (\"" + look.name + "\"): \"" + key + "\" must be three numbers 0..1";
                return {};
            }
            *target = glm::vec3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
        }
        if (entry.contains("hair_style")) {
            const nlohmann::json& v = entry["hair_style"];
            const auto* match = std::find_if(std::begin(styles), std::end(styles), [&](const auto& s) {
                // A value that isn't a string matches no style and so ends in the same error,
                // without get throwing.
                return v.is_string() && v.get<std::string>() == s.first;
            });
            if (match == std::end(styles)) {
                error = where + " (\"" + look.name +
                        "\"): \"hair_style\" must be one of short, long, bald, mohawk, bandana";
                return {};
            }
            look.hairStyle = match->second;
        }
        if (entry.contains("scowl")) {
            if (!entry["scowl"].is_boolean()) {
                error = where + " (\"" + look.name + "\"): \"scowl\" must be true or false";
                return {};
            }
            look.scowl = entry["scowl"].get<bool>();
        }
        looks.push_back(std::move(look));
    }
    return looks;
}

// The name is not part of the record, so the caller has to keep it alongside. The text is joined
// without escaping, so kSheetTexture must not contain quotes or backslashes. For "circle" the size
// is [128, 128] and the rect [200, 2, 128, 128], as x, y, width and height.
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
