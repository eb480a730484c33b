/*
 * Walks the live screen canvases once per build and turns their graphics into coloured, textured
 * triangles in screen pixels. The tree walk hands alpha and clip down by value, then each draw
 * method lays its geometry out in fractions of the element and maps it to the screen. A batch must
 * be opened before vertices are added, because the geometry helpers append to the shared list and
 * count into its last batch. The held objects and the selection are gathered before the walk,
 * which reads them to choose tints and scales. Textures and text layouts outlive a build, while
 * the draw list starts empty each time.
 */
#include "engine/render/ui_drawer.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <span>

#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/net/image_decoder.hpp"
#include "engine/platform/text_shaper.hpp"
#include "engine/render/font_atlas.hpp"
#include "engine/render/render_scene.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/event_trigger.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/text.hpp"

namespace sb {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr size_t kTextCacheLimit = 512;

// Code points of scripts written right to left (Hebrew, Arabic, Syriac, Thaana, N'Ko, their
// presentation forms): a string holding any is shaped even when its element does not say so.
bool hasRightToLeft(std::string_view utf8) {
    // ASCII bytes are stepped over without decoding: in UTF-8 a byte below 0x80 is a whole
    // character and lies outside the ranges tested here. Other bytes go through nextCodepoint,
    // which moves i past the character it read.
    for (size_t i = 0; i < utf8.size();) {
        if (static_cast<unsigned char>(utf8[i]) < 0x80) {
            ++i;
            continue;
        }
        const uint32_t c = nextCodepoint(utf8, i);
        if ((c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF))
            return true;
    }
    return false;
}

// East Asian scripts break between any two characters.
bool breaksAnywhere(uint32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF);
}

// Words and the spaces after them, the units a line breaks between.
std::vector<std::string_view> breakUnits(std::string_view paragraph) {
    // The units are views into the paragraph and must not outlive its text. Joined in order they
    // give the paragraph back unchanged, so "ab  cd" becomes "ab  " and "cd". Spaces stay with the
    // word before them, which lets a line drop them at its end by trimming.
    std::vector<std::string_view> units;
    size_t start = 0, i = 0;
    while (i < paragraph.size()) {
        const size_t at = i;
        const uint32_t c = nextCodepoint(paragraph, i);
        if (c == ' ') {
            while (i < paragraph.size() && paragraph[i] == ' ') ++i;
            units.push_back(paragraph.substr(start, i - start));
            start = i;
        } else if (breaksAnywhere(c)) {
            // Text gathered since the last break has to go out before this character, or the order
            // would change. When the character itself starts the unit, at equals start and there
            // is nothing to flush.
            if (at > start) units.push_back(paragraph.substr(start, at - start));
            units.push_back(paragraph.substr(at, i - at));
            start = i;
        }
    }
    if (start < paragraph.size()) units.push_back(paragraph.substr(start));
    return units;
}

std::string_view trimTrailingSpaces(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// Start angle and span of a radial fill, for a unit square, by method and origin.
struct Sweep {
    glm::vec2 centre;
    float start = 0.0f;  // radians
    float range = 0.0f;  // the angle a full fill covers
};

// Angles run counterclockwise from the positive x axis, with y up. For the quarter and half fills,
// low is the smallest angle that stays inside the square, so a clockwise sweep begins at the other
// end: from the bottom-left corner a quarter fill covers 0 to 90 degrees, and clockwise it starts
// at 90 and runs down. A full turn starts at the same angle in both directions.
Sweep sweepFor(FillMethod method, int origin, bool clockwise) {
    // The remainder keeps the sign of the origin in C++, so 4 is added before the second remainder
    // to keep the table index in 0 to 3; an origin of -1 gives 3.
    const int o = ((origin % 4) + 4) % 4;
    Sweep s;
    float low = 0.0f;
    switch (method) {
        case FillMethod::Radial90: {
            // Origin corner: bottom-left, top-left, top-right, bottom-right.
            static constexpr glm::vec2 corners[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            static constexpr float lows[] = {0.0f, -0.5f * kPi, kPi, 0.5f * kPi};
            s.centre = corners[o];
            low = lows[o];
            s.range = 0.5f * kPi;
            break;
        }
        case FillMethod::Radial180: {
            // Origin edge: bottom, left, top, right.
            static constexpr glm::vec2 middles[] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            static constexpr float lows[] = {0.0f, -0.5f * kPi, kPi, 0.5f * kPi};
            s.centre = middles[o];
            low = lows[o];
            s.range = kPi;
            break;
        }
        default: {
            // Origin: bottom, right, top, left; the sweep starts pointing at that edge.
            static constexpr float starts[] = {-0.5f * kPi, 0.0f, 0.5f * kPi, kPi};
            s.centre = {0.5f, 0.5f};
            s.start = starts[o];
            s.range = 2.0f * kPi;
            return s;
        }
    }
    s.start = clockwise ? low + s.range : low;
    return s;
}

// Where a ray from inside (or on the edge of) the unit square leaves it.
glm::vec2 exitPoint(glm::vec2 from, float angle) {
    const glm::vec2 d(std::cos(angle), std::sin(angle));
    // Directions closer to an axis than this count as parallel to it. Without the margin, a ray at
    // 90 degrees from the corner (0,0) would have a tiny negative x from rounding, hit the left
    // edge at distance 0 and end where it began.
    constexpr float eps = 1e-6f;
    float t = std::numeric_limits<float>::max();
    if (d.x > eps) t = std::min(t, (1.0f - from.x) / d.x);
    if (d.x < -eps) t = std::min(t, -from.x / d.x);
    if (d.y > eps) t = std::min(t, (1.0f - from.y) / d.y);
    if (d.y < -eps) t = std::min(t, -from.y / d.y);
    // The smallest distance wins because the ray leaves through the nearest edge it heads for.
    // From the centre at angle 0 the distance is 0.5, giving (1, 0.5). Clamping removes rounding
    // that would put the point slightly outside the square.
    return glm::clamp(from + d * t, glm::vec2(0.0f), glm::vec2(1.0f));
}

// The outline of the filled part of a radial fill as a fan around the sweep's centre: the centre,
// the start ray's exit, the square's corners passed on the way, the end ray's exit.
void radialFan(const Sweep& sweep, float amount, bool clockwise, std::vector<glm::vec2>& out) {
    out.clear();
    const float span = amount * sweep.range;
    const float dir = clockwise ? -1.0f : 1.0f;
    out.push_back(sweep.centre);
    out.push_back(exitPoint(sweep.centre, sweep.start));
    struct Passed {
        float at;
        glm::vec2 corner;
    };
    Passed passed[4];
    int count = 0;
    for (const glm::vec2 corner : {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(1, 1), glm::vec2(0, 1)}) {
        const glm::vec2 to = corner - sweep.centre;
        // A quarter fill has its centre on a corner; that corner has no direction from the centre,
        // so it cannot be given an angle.
        if (glm::dot(to, to) < 1e-8f) continue;
        // Measures how far along the sweep the corner lies, in the direction of travel. fmod keeps
        // the sign, so a negative result gains a full turn to land between 0 and 2 pi.
        float at = (std::atan2(to.y, to.x) - sweep.start) * dir;
        at = std::fmod(at, 2.0f * kPi);
        if (at < 0.0f) at += 2.0f * kPi;
        // A corner at the very start is left out because the start ray's exit already supplies
        // that point, and one at or past the end belongs to the part that is not filled.
        if (at > 1e-5f && at < span) passed[count++] = {at, corner};
    }
    // The loop meets the corners in a fixed order, but the sweep can start anywhere and run either
    // way; unsorted points would make the triangles overlap.
    std::sort(passed, passed + count, [](const Passed& a, const Passed& b) { return a.at < b.at; });
    for (int i = 0; i < count; ++i) out.push_back(passed[i].corner);
    out.push_back(exitPoint(sweep.centre, sweep.start + dir * span));
}

// Looks for a texel whose 3x3 neighbourhood is opaque white, so filtering around it stays white.
void findWhite(UiTexture& t) {
    // The flag is reset first so that replacing a picture cannot leave the old result standing.
    // whiteUv may keep an old value, so it has meaning only while hasWhite is true.
    t.hasWhite = false;
    if (!t.image) return;
    const ImageData& im = *t.image;
    // The texel test below indexes the pixels directly, so a buffer shorter than width times
    // height times 4 bytes is turned away here.
    if (im.rgba.size() < static_cast<size_t>(im.width) * static_cast<size_t>(im.height) * 4) return;
    auto white = [&](int x, int y) {
        const uint8_t* p =
            &im.rgba[(static_cast<size_t>(y) * static_cast<size_t>(im.width) + static_cast<size_t>(x)) * 4];
        return p[0] == 255 && p[1] == 255 && p[2] == 255 && p[3] == 255;
    };
    // The search stays one texel inside the border so that the whole neighbourhood exists; a
    // picture under 3 texels in either direction therefore has no match. The half added to the
    // result aims at the texel's centre: in an all-white 4 by 4 picture, texel (1,1) gives (0.375,
    // 0.375).
    for (int y = 1; y + 1 < im.height; ++y)
        for (int x = 1; x + 1 < im.width; ++x) {
            bool block = true;
            for (int dy = -1; dy <= 1 && block; ++dy)
                for (int dx = -1; dx <= 1 && block; ++dx) block = white(x + dx, y + dy);
            if (block) {
                t.hasWhite = true;
                t.whiteUv = {(static_cast<float>(x) + 0.5f) / static_cast<float>(im.width),
                             (static_cast<float>(y) + 0.5f) / static_cast<float>(im.height)};
                return;
            }
        }
}

UiRect intersect(const UiRect& a, const UiRect& b) {
    // The upper corner is raised to at least the lower one, so rectangles that do not meet give
    // size 0 instead of a negative size. For x from 0 to 10 against 20 to 30, lo is 20 and hi
    // becomes 20. drawTree relies on this to skip children that are wholly cut away.
    const glm::vec2 lo = glm::max(a.min, b.min), hi = glm::max(glm::min(a.max(), b.max()), lo);
    return {lo, hi - lo};
}

}  // namespace

// drawTree takes this by value, so changes made for one object reach its descendants but not its
// siblings. The clip rectangle has meaning only while clipped is true.
struct UiDrawer::Frame {
    float alpha = 1.0f;
    bool clipped = false;
    UiRect clip;
};

// From fractions of an element's rectangle (0,0 bottom-left, 1,1 top-right) to screen pixels
// through its corners, so rotated and scaled elements draw as laid out, and to texture coordinates.
struct UiDrawer::Mapping {
    glm::vec2 origin{0.0f}, xAxis{1.0f, 0.0f}, yAxis{0.0f, 1.0f};
    glm::vec2 uvAtOrigin{0.0f}, uvSpan{0.0f};  // the texture coordinates at (0,0) and their change to (1,1)

    // Two axis vectors are enough to place a point, whatever the rotation: with origin (100,40),
    // xAxis (200,0) and yAxis (0,50), the fraction (0.5,0.5) lands on (200,65).
    glm::vec2 screen(glm::vec2 f) const { return origin + xAxis * f.x + yAxis * f.y; }
    glm::vec2 uv(glm::vec2 f) const { return uvAtOrigin + uvSpan * f; }
};

// The pointer refers into the elements vector, so it does not survive the next build.
const UiDrawnElement* UiDrawList::find(const Graphic& graphic) const {
    for (const UiDrawnElement& e : elements)
        if (e.graphic == &graphic) return &e;
    return nullptr;
}

UiDrawer::UiDrawer(World& world)
    : world_(world),
      shaper_(world.serviceOr<TextShaper>([] { return std::make_shared<UnshapedText>(); })),
      decoder_(world.serviceOr<ImageDecoder>([] { return std::make_shared<NoImageDecoder>(); })) {}
UiDrawer::~UiDrawer() = default;

// A known name keeps its index, so batches go on referring to the same slot when its picture is
// replaced. A name set here before its first use is found by textureIndex without a look in the
// content folder. The white texel is searched again because it belongs to the old pixels.
void UiDrawer::setTexture(const std::string& name, std::shared_ptr<const ImageData> image) {
    auto it = textureByName_.find(name);
    if (it == textureByName_.end()) {
        it = textureByName_.emplace(name, static_cast<int>(textures_.size())).first;
        textures_.push_back({name, nullptr, 0});
    }
    UiTexture& t = textures_[static_cast<size_t>(it->second)];
    t.image = std::move(image);
    ++t.version;
    findWhite(t);
}

int UiDrawer::textureIndex(const std::string& name) {
    if (auto it = textureByName_.find(name); it != textureByName_.end()) return it->second;
    const int index = static_cast<int>(textures_.size());
    // The name is registered before the read, so a missing or unreadable picture is remembered
    // too: later calls return the same index with a null image, and neither the read nor the log
    // message is repeated each frame.
    textureByName_.emplace(name, index);
    UiTexture& t = textures_.emplace_back();
    t.name = name;
    t.version = 1;
    // Not a run-time texture (yet): the content folder is asked once; setTexture may replace it later.
    if (auto bytes = world_.resources().readText(name)) {
        const auto decoded =
            decoder_->decode(std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()));
        if (decoded.image) {
            t.image = decoded.image;
            findWhite(t);
        } else
            Log::error("UI", "cannot read the picture \"" + name + "\": " + decoded.error);
    } else {
        Log::warning("UI",
                     "no picture \"" + name + "\" in the content folder or among the run-time textures");
    }
    return index;
}

// Returns the drawer's own list, which the next build overwrites. The list is emptied before the
// checks, so a screen without area or a world without an event system gives an empty list and not
// the previous frame's.
const UiDrawList& UiDrawer::build(glm::ivec2 screenSize) {
    list_.clear();
    if (screenSize.x <= 0 || screenSize.y <= 0) return list_;
    screen_ = glm::vec2(screenSize);
    EventSystem* found = world_.findSystem<EventSystem>();
    if (!found) return list_;  // no interface in this world
    EventSystem& events = *found;
    if (events.screenSize() != screen_)
        events.setScreenSize(screen_);  // lays the canvases out for this size
    else
        events.layOutCanvases();  // code may have moved elements since the input step

    roots_.clear();
    for (Canvas* c : events.canvases())
        if (c->enabled() && c->object().activeInHierarchy() && c->isRootCanvas() && c->isScreenSpace())
            roots_.push_back(c);
    // The sort is stable so that canvases which drawsBefore does not separate keep the event
    // system's order; otherwise they could swap depth from frame to frame.
    std::stable_sort(roots_.begin(), roots_.end(),
                     [](const Canvas* a, const Canvas* b) { return Canvas::drawsBefore(*a, *b); });
    // Has to run before the trees are drawn, since isHeld looks objects up in the list this fills.
    collectHeld();
    shownSelection_ = events.shownSelection();
    for (Canvas* canvas : roots_) drawTree(canvas->object(), Frame{});
    return list_;
}

void UiDrawer::collectHeld() {
    held_.clear();
    const EventSystem* events = world_.findSystem<EventSystem>();
    if (!events) return;
    for (const Touch& touch : events->touches()) {
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) continue;
        const PointerEvent* pointer = events->pointer(touch.pointerId);
        if (!pointer || !pointer->pointerPress) continue;
        // A drag target (the joystick) shows the drag itself; only press targets get the pressed look.
        if (pointer->pointerDrag && pointer->pointerDrag.get() == pointer->pointerPress.get()) continue;
        const SceneObject* press = pointer->pointerPress.get();
        // Enabled controls report their own press in isHeld, so this list serves elements that
        // take presses through an event trigger instead.
        if (press->getComponent<EventTrigger>()) held_.push_back(press);
    }
}

// An enabled control decides alone, even if the object is also in the held list, so a control that
// cannot be used does not look pressed. An object without a control, or with a disabled one, falls
// back to that list.
bool UiDrawer::isHeld(SceneObject& object) const {
    if (const auto* control = object.getComponent<Selectable>(); control && control->enabled())
        return control->isInteractable() && control->isPressed();
    return std::find(held_.begin(), held_.end(), &object) != held_.end();
}

void UiDrawer::drawTree(SceneObject& object, Frame frame) {
    if (!object.activeInHierarchy()) return;
    for (size_t i = 0; i < object.componentCount(); ++i) {
        auto* group = dynamic_cast<CanvasGroup*>(&object.component(i));
        // Group alphas multiply on the way down: 0.5 inside 0.5 gives 0.25, while a group that
        // ignores its parents starts again from 1 and gives 0.5. This has to be settled before the
        // object's own graphics are drawn, because they fade with the group too.
        if (group && group->enabled())
            frame.alpha = (group->ignoreParentGroups ? 1.0f : frame.alpha) * group->alpha;
    }
    if (frame.alpha <= 0.0f) return;  // nothing below shows

    // The tint is local and is not handed to the children, so an icon or label on a control keeps
    // its own colour; the scaling at the end does reach them.
    glm::vec4 tint(1.0f);
    const bool held = isHeld(object);
    if (auto* control = object.getComponent<Selectable>();
        control && control->enabled() && !control->isInteractable())
        tint = kDisabledTint;
    else if (held)
        tint = kPressedTint;
    // Marks where this object's vertices begin. The walk is depth first, so from here to the end
    // of the list, once the children are done, lies exactly this object and what is below it.
    const size_t subtreeFirst = list_.vertices.size();
    for (size_t i = 0; i < object.componentCount(); ++i) {
        auto* graphic = dynamic_cast<Graphic*>(&object.component(i));
        if (!graphic || !graphic->enabled()) continue;
        glm::vec4 color = glm::clamp(graphic->color * tint, glm::vec4(0.0f), glm::vec4(1.0f));
        color.a *= frame.alpha;
        if (color.a <= 0.0f) continue;
        const size_t first = list_.vertices.size();
        if (auto* image = dynamic_cast<Image*>(graphic))
            drawImage(*image, object, frame, color);
        else if (auto* raw = dynamic_cast<RawImage*>(graphic))
            drawRawImage(*raw, object, frame, color);
        else if (auto* text = dynamic_cast<Text*>(graphic))
            drawText(*text, object, frame, color);
        // A graphic that added nothing gets no entry, which is what lets find return null for it.
        if (list_.vertices.size() > first)
            list_.elements.push_back({graphic, first, list_.vertices.size() - first});
    }

    bool childrenShow = true;
    if (object.getComponent<RectMask>() && object.getComponent<RectMask>()->enabled()) {
        if (auto* rt = object.getComponent<RectTransform>()) {
            const UiRect own = rt->screenRect();
            // The mask takes effect after the object's own graphics are drawn, so they are cut by
            // the inherited clip alone. A mask inside another can only narrow the area, because
            // the two rectangles are intersected.
            frame.clip = frame.clipped ? intersect(frame.clip, own) : own;
            frame.clipped = true;
            childrenShow = frame.clip.size.x > 0.0f && frame.clip.size.y > 0.0f;  // else all is cut away
        }
    }
    if (childrenShow)
        for (size_t i = 0; i < object.childCount(); ++i) drawTree(object.child(i), frame);

    const bool selected = !held && &object == shownSelection_;
    if (!held && !selected) return;
    auto* rt = object.getComponent<RectTransform>();
    if (!rt) return;
    const UiRect box = rt->screenRect();
    const glm::vec2 centre = box.min + 0.5f * box.size;
    const float scale = held ? kPressedScale : kSelectedScale;
    // Scaling waits until the children have been drawn so that they move with the control. Only
    // positions change, not batches or clip rectangles. At 0.92 around a centre at x 100, a vertex
    // at 150 moves to 146; a held object inside another scaled one is scaled twice.
    for (size_t i = subtreeFirst; i < list_.vertices.size(); ++i) {
        glm::vec2& at = list_.vertices[i].position;
        at = centre + (at - centre) * scale;
    }
}

void UiDrawer::beginBatch(int texture, const Frame& frame) {
    if (!list_.batches.empty()) {
        UiBatch& last = list_.batches.back();
        // Clip rectangles are compared only when both sides are clipped, since an unclipped one
        // carries no meaning and must not split a batch.
        const bool sameClip = last.clipped == frame.clipped && (!frame.clipped || last.clip == frame.clip);
        if (last.texture == texture && sameClip) return;
        // A draw method can open a batch and then add nothing, as a fill of amount 0 does. Such a
        // batch is taken over instead of leaving an empty draw call, and its firstVertex still
        // holds because no vertex has been added since.
        if (last.vertexCount == 0) {
            last.texture = texture;
            last.clipped = frame.clipped;
            last.clip = frame.clip;
            return;
        }
    }
    UiBatch& b = list_.batches.emplace_back();
    b.texture = texture;
    b.clipped = frame.clipped;
    b.clip = frame.clip;
    b.firstVertex = list_.vertices.size();
}

void UiDrawer::addTriangle(const Mapping& m, glm::vec2 a, glm::vec2 b, glm::vec2 c, const glm::vec4& color) {
    for (const glm::vec2 f : {a, b, c}) list_.vertices.push_back({m.screen(f), m.uv(f), color});
    // Counts into the last batch, so beginBatch must have run for this graphic first; the count
    // has to grow with the vertices or the following batches would no longer join up.
    list_.batches.back().vertexCount += 3;
}

void UiDrawer::addQuad(const Mapping& m, glm::vec2 min, glm::vec2 max, const glm::vec4& color) {
    addQuadWithUv(m, min, max, m.uv(min), m.uv(max), color);
}

void UiDrawer::addQuadWithUv(const Mapping& m, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax,
                             const glm::vec4& color) {
    // Empty quads are dropped here so callers need not check: a sliced sprite with no left border,
    // for example, yields a left column of width 0.
    if (max.x <= min.x || max.y <= min.y) return;
    const ScreenVertex a{m.screen(min), uvMin, color};
    const ScreenVertex b{m.screen({max.x, min.y}), {uvMax.x, uvMin.y}, color};
    const ScreenVertex c{m.screen(max), uvMax, color};
    const ScreenVertex d{m.screen({min.x, max.y}), {uvMin.x, uvMax.y}, color};
    list_.vertices.insert(list_.vertices.end(), {a, b, c, a, c, d});
    list_.batches.back().vertexCount += 6;
}

void UiDrawer::drawImage(Image& image, SceneObject& object, const Frame& frame, const glm::vec4& color) {
    auto* rt = object.getComponent<RectTransform>();
    if (!rt) return;
    const UiRect local = rt->laidOutRect();
    if (local.size.x <= 0.0f || local.size.y <= 0.0f) return;
    glm::vec3 corners[4];  // lower-left, upper-left, upper-right, lower-right
    rt->worldCorners(corners);
    Mapping m;
    m.origin = glm::vec2(corners[0]);
    // Three corners define the mapping; the upper-right one follows as origin plus both axes,
    // which holds for an element that is moved, scaled or turned in the plane.
    m.xAxis = glm::vec2(corners[3]) - m.origin;
    m.yAxis = glm::vec2(corners[1]) - m.origin;

    const Sprite* sprite = image.sprite.get();
    int texture = UiBatch::kFontAtlas;
    glm::vec2 spriteSize(0.0f);
    if (sprite) {
        texture = textureIndex(sprite->texture);
        const UiTexture& t = textures_[static_cast<size_t>(texture)];
        if (!t.image || t.image->width <= 0 || t.image->height <= 0) {
            texture = UiBatch::kFontAtlas;  // a missing picture shows as its tinted rectangle
            sprite = nullptr;
        } else {
            const glm::vec2 picture(static_cast<float>(t.image->width), static_cast<float>(t.image->height));
            glm::vec4 r = sprite->rect;
            // A sprite rectangle without width or height stands for the whole picture.
            if (r.z <= 0.0f || r.w <= 0.0f) r = {0.0f, 0.0f, picture.x, picture.y};
            spriteSize = {r.z, r.w};
            // Texture rows run from the top; fractions of the element run from the bottom.
            m.uvAtOrigin = glm::vec2(r.x, r.y + r.w) / picture;
            // The vertical span is negative because v grows downwards in the picture. For the
            // rectangle (0,0,32,32) of a 64 by 64 picture, the origin is (0,0.5) and the span
            // (0.5,-0.5), so the element's top edge reads v 0.
            m.uvSpan = glm::vec2(r.z, -r.w) / picture;
        }
    }
    if (!sprite) {
        // With no span, each vertex reads the same white texel and the colour alone decides what
        // shows.
        m.uvSpan = glm::vec2(0.0f);
        m.uvAtOrigin = world_.system<RenderScene>().fonts().whiteUv();
        // A plain rectangle can use any picture's white: it then joins the batch before it.
        if (!list_.batches.empty()) {
            const UiBatch& last = list_.batches.back();
            const bool sameClip =
                last.clipped == frame.clipped && (!frame.clipped || last.clip == frame.clip);
            if (sameClip && last.texture != UiBatch::kFontAtlas &&
                textures_[static_cast<size_t>(last.texture)].hasWhite) {
                texture = last.texture;
                m.uvAtOrigin = textures_[static_cast<size_t>(last.texture)].whiteUv;
            }
        }
    }
    beginBatch(texture, frame);

    glm::vec2 lo(0.0f), hi(1.0f);
    if (image.preserveAspect && sprite && spriteSize.y > 0.0f && image.imageType != ImageType::Sliced) {
        // Compares width to height of the picture and of the element, then shrinks the longer side
        // about the middle. A square sprite in a 200 by 100 element has want 1 and have 2, so w is
        // 0.5 and x runs from 0.25 to 0.75.
        const float want = spriteSize.x / spriteSize.y, have = local.size.x / local.size.y;
        if (have > want) {
            const float w = want / have;
            lo.x = 0.5f - 0.5f * w;
            hi.x = 0.5f + 0.5f * w;
        } else {
            const float h = have / want;
            lo.y = 0.5f - 0.5f * h;
            hi.y = 0.5f + 0.5f * h;
        }
        // The picture fills the shrunk rectangle: shift the texture mapping to match.
        const glm::vec2 uv0 = m.uvAtOrigin, span = m.uvSpan;
        // Solves for the mapping that gives the old origin at lo and the old far corner at hi.
        // With x from 0.25 to 0.75 the span doubles and the origin moves back by a quarter of the
        // new span.
        m.uvSpan = span / (hi - lo);
        m.uvAtOrigin = uv0 - m.uvSpan * lo;
    }

    if (image.imageType == ImageType::Sliced && sprite &&
        glm::any(glm::greaterThan(sprite->border, glm::vec4(0)))) {
        // Borders keep their size (in canvas units at the sprite's density); the middle stretches.
        const float unitsPerPixel = sprite->pixelsPerUnit > 0.0f ? 100.0f / sprite->pixelsPerUnit : 1.0f;
        const glm::vec4 b = sprite->border;  // left, bottom, right, top
        glm::vec2 low(b.x, b.y), high(b.z, b.w);
        // The same border is expressed twice: here as a fraction of the element, and below as a
        // fraction of the sprite. A 10 pixel border at 100 pixels per unit takes 0.05 of a 200
        // wide element but 0.3125 of a 32 pixel sprite, so the corners keep their size while the
        // middle is stretched.
        glm::vec2 lowF = low * unitsPerPixel / local.size, highF = high * unitsPerPixel / local.size;
        for (int axis = 0; axis < 2; ++axis) {
            const float sum = lowF[axis] + highF[axis];
            // Dividing by the sum makes both parts add up to 1: 0.8 and 0.4 become about 0.67 and
            // 0.33, leaving no room for the middle instead of letting the borders cross.
            if (sum > 1.0f) {  // a rectangle smaller than its borders shrinks them evenly
                lowF[axis] /= sum;
                highF[axis] /= sum;
            }
        }
        const float xs[] = {0.0f, lowF.x, 1.0f - highF.x, 1.0f};
        const float ys[] = {0.0f, lowF.y, 1.0f - highF.y, 1.0f};
        const glm::vec2 sliceLow = low / spriteSize, sliceHigh = high / spriteSize;
        const float us[] = {0.0f, sliceLow.x, 1.0f - sliceHigh.x, 1.0f};
        const float vs[] = {0.0f, sliceLow.y, 1.0f - sliceHigh.y, 1.0f};
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x)
                addQuadWithUv(m, {xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, m.uv({us[x], vs[y]}),
                              m.uv({us[x + 1], vs[y + 1]}), color);
        return;
    }

    if (image.imageType != ImageType::Filled) {
        addQuad(m, lo, hi, color);
        return;
    }
    const float amount = image.fillAmount();
    if (amount <= 0.0f) return;
    // Fill geometry is worked out in the unit square, then placed in [lo, hi].
    auto place = [&](glm::vec2 f) { return lo + f * (hi - lo); };
    switch (image.fillMethod) {
        case FillMethod::Horizontal: {
            // The quad covers part of the element and takes its texture coordinates from the same
            // fractions, so the picture is cut off and not squeezed. An amount of 0.25 from the
            // right covers x from 0.75 to 1.
            const bool fromRight = image.fillOrigin == 1;
            addQuad(m, place({fromRight ? 1.0f - amount : 0.0f, 0.0f}),
                    place({fromRight ? 1.0f : amount, 1.0f}), color);
            return;
        }
        case FillMethod::Vertical: {
            const bool fromTop = image.fillOrigin == 1;
            addQuad(m, place({0.0f, fromTop ? 1.0f - amount : 0.0f}), place({1.0f, fromTop ? 1.0f : amount}),
                    color);
            return;
        }
        default:
            break;
    }
    // A complete radial fill is the plain rectangle, so two triangles replace the fan.
    if (amount >= 1.0f) {
        addQuad(m, lo, hi, color);
        return;
    }
    // Kept between calls to reuse its memory; radialFan clears it before filling it.
    static thread_local std::vector<glm::vec2> fan;
    radialFan(sweepFor(image.fillMethod, image.fillOrigin, image.fillClockwise), amount, image.fillClockwise,
              fan);
    // Each triangle joins the centre to two neighbouring rim points, so a fan of 4 points gives 2
    // triangles.
    for (size_t i = 1; i + 1 < fan.size(); ++i)
        addTriangle(m, place(fan[0]), place(fan[i]), place(fan[i + 1]), color);
}

void UiDrawer::drawRawImage(RawImage& raw, SceneObject& object, const Frame& frame, const glm::vec4& color) {
    auto* rt = object.getComponent<RectTransform>();
    if (!rt || raw.texture.empty()) return;
    const UiRect local = rt->laidOutRect();
    if (local.size.x <= 0.0f || local.size.y <= 0.0f) return;
    const int texture = textureIndex(raw.texture);
    if (!textures_[static_cast<size_t>(texture)].image) return;  // nothing to show until it arrives
    glm::vec3 corners[4];
    rt->worldCorners(corners);
    Mapping m;
    m.origin = glm::vec2(corners[0]);
    m.xAxis = glm::vec2(corners[3]) - m.origin;
    m.yAxis = glm::vec2(corners[1]) - m.origin;
    // uvRect counts from the picture's bottom-left, like the element's own fractions.
    m.uvAtOrigin = {raw.uvRect.x, 1.0f - raw.uvRect.y};
    // The vertical direction is turned over: the full rectangle (0,0,1,1) reads v 1 at the
    // element's bottom and v 0 at its top.
    m.uvSpan = {raw.uvRect.z, -raw.uvRect.w};
    beginBatch(texture, frame);
    addQuad(m, {0.0f, 0.0f}, {1.0f, 1.0f}, color);
}

// Returns a reference into the cache, good until a later call empties it, so finish with one
// layout before asking for the next. The pixel size and width are in screen pixels, and the lines
// come back trimmed and in display order.
const UiDrawer::LaidOutText& UiDrawer::layOutText(const Text& text, int pixelSize, float width) {
    const bool shape = text.rightToLeft || hasRightToLeft(text.text);
    std::string key = text.text;
    // The key holds what changes the result: the text, the size, the wrap width and whether it is
    // shaped. Text that does not wrap uses -1 for the width, so resizing its element does not lay
    // it out again.
    key += '\x1f' + std::to_string(pixelSize) + '\x1f' +
           std::to_string(text.wrap ? static_cast<int>(width) : -1) + (shape ? "r" : "l");
    if (auto it = textCache_.find(key); it != textCache_.end()) return it->second;
    // At the limit the whole cache goes, and texts still on screen are laid out again as they are
    // next drawn. This has to come before the insertion, or the new entry would be lost as well.
    if (textCache_.size() >= kTextCacheLimit) textCache_.clear();

    FontAtlas& atlas = world_.system<RenderScene>().fonts();
    LaidOutText out;
    auto display = [&](std::string_view logical) {
        return shape ? shaper_->shapeForDisplay(logical) : std::string(logical);
    };
    auto emit = [&](std::string_view logical) {
        // Trailing spaces are trimmed in logical order, before shaping, while they are still at
        // the end of the string. They then add nothing to the width that alignment uses.
        std::string line = display(trimTrailingSpaces(logical));
        out.widths.push_back(atlas.measureText(line, pixelSize).x);
        out.lines.push_back(std::move(line));
    };
    std::string_view rest = text.text;
    while (true) {
        // A newline at the very end yields one more, empty line, so "a\nb\n" gives three lines.
        const size_t newline = rest.find('\n');
        const std::string_view paragraph = rest.substr(0, newline);
        if (!text.wrap || width <= 0.0f) {
            emit(paragraph);
        } else {
            // Greedy: as many units as fit; a unit wider than the line goes on a line of its own.
            std::string line;
            for (const std::string_view unit : breakUnits(paragraph)) {
                const std::string candidate = line + std::string(unit);
                // The candidate is measured as it will be shown, because shaping can change the
                // width. With room for five equal characters, "aa bb cc" becomes "aa bb" and "cc".
                // The check for an empty line keeps a unit that is too wide from putting an empty
                // line before it.
                if (!line.empty() &&
                    atlas.measureText(display(trimTrailingSpaces(candidate)), pixelSize).x > width) {
                    emit(line);
                    line = std::string(unit);
                } else {
                    line = candidate;
                }
            }
            // Emits what is left over. An empty paragraph has no units and still gives an empty
            // line here, which preserves blank lines in the text.
            emit(line);
        }
        if (newline == std::string_view::npos) break;
        rest.remove_prefix(newline + 1);
    }
    return textCache_.emplace(std::move(key), std::move(out)).first->second;
}

// Repeats the size, width and height arithmetic of drawText, so a change to either must be made in
// both or the reported fit will differ from what is drawn. A text that draws nothing for lack of
// content, size or width returns the defaults, for which fits is true.
UiDrawer::TextFit UiDrawer::fitOf(const Text& text) {
    TextFit fit;
    auto* rt = text.object().getComponent<RectTransform>();
    if (!rt || text.text.empty() || text.fontSize <= 0) return fit;
    const UiRect local = rt->laidOutRect();
    if (local.size.x <= 0.0f) return fit;
    const UiRect box = rt->screenRect();
    fit.box = box.size;
    const float scale = box.size.x / local.size.x;
    const int pixelSize =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(text.fontSize) * scale)));
    const LaidOutText& laid = layOutText(text, pixelSize, box.size.x);
    FontAtlas& atlas = world_.system<RenderScene>().fonts();
    fit.lines = laid.lines;
    for (float w : laid.widths) fit.width = std::max(fit.width, w);
    // The first line counts with its full height and the rest with the spaced step: three lines of
    // height 20 at spacing 1.2 take 20 + 2 * 24 = 68.
    if (!laid.lines.empty())
        fit.height = atlas.lineHeight(pixelSize) + atlas.lineHeight(pixelSize) * text.lineSpacing *
                                                       static_cast<float>(laid.lines.size() - 1);
    // Checks the lines after shaping, since those are the characters the atlas is asked to draw.
    for (const std::string& line : laid.lines)
        for (size_t i = 0; i < line.size();)
            if (!atlas.hasGlyph(nextCodepoint(line, i))) fit.missingGlyph = true;
    return fit;
}

void UiDrawer::drawText(Text& text, SceneObject& object, const Frame& frame, const glm::vec4& color) {
    auto* rt = object.getComponent<RectTransform>();
    if (!rt || text.text.empty() || text.fontSize <= 0) return;
    const UiRect local = rt->laidOutRect();
    if (local.size.x <= 0.0f) return;
    const UiRect box = rt->screenRect();
    // Screen pixels per canvas unit along the element's width: the canvas scale and any scaling above.
    const float scale = box.size.x / local.size.x;
    // The font is sized for the screen instead of being stretched afterwards: size 24 at scale 1.5
    // is laid out at 36 pixels. The lower bound of 1 keeps a strongly shrunk text from reaching
    // size 0.
    const int pixelSize =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(text.fontSize) * scale)));
    const LaidOutText& laid = layOutText(text, pixelSize, box.size.x);
    if (laid.lines.empty()) return;

    FontAtlas& atlas = world_.system<RenderScene>().fonts();
    const float lineStep = atlas.lineHeight(pixelSize) * text.lineSpacing;
    const float blockHeight =
        atlas.lineHeight(pixelSize) + lineStep * static_cast<float>(laid.lines.size() - 1);
    // The alignment counts row by row, three columns to a row: 5 gives column 2 and row 1, the
    // right side at middle height.
    const int anchor = static_cast<int>(text.alignment);
    const int column = anchor % 3, row = anchor / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
    const float top = box.max().y;
    float firstTop = top;  // y up: where the block's first line begins
    // Also holds when the block is taller than the box: a block of 140 in a box of 100 starts 20
    // above the top and spills over equally at both ends.
    if (row == 1) firstTop = top - 0.5f * (box.size.y - blockHeight);
    if (row == 2) firstTop = box.min.y + blockHeight;
    const float ascent = atlas.ascent(pixelSize);

    beginBatch(UiBatch::kFontAtlas, frame);
    const Mapping pixels;  // identity: positions are already screen pixels
    static thread_local std::vector<GlyphQuad> glyphs;
    for (size_t i = 0; i < laid.lines.size(); ++i) {
        float x = box.min.x;
        if (column == 1) x = box.min.x + 0.5f * (box.size.x - laid.widths[i]);
        if (column == 2) x = box.max().x - laid.widths[i];
        // Glyphs are placed by their baseline, which lies one ascent below the top of the line;
        // each further line steps down, and down is negative here.
        const float baseline = firstTop - ascent - lineStep * static_cast<float>(i);
        glyphs.clear();
        // The atlas lays out with y down: give it the baseline negated and negate back.
        atlas.layoutText(laid.lines[i], pixelSize, {x, -baseline}, glyphs);
        // Negating y swaps top and bottom, so the glyph's screenMax.y becomes the lower edge. The
        // v coordinates are swapped along with it, or the letters would appear upside down.
        for (const GlyphQuad& g : glyphs)
            addQuadWithUv(pixels, {g.screenMin.x, -g.screenMax.y}, {g.screenMax.x, -g.screenMin.y},
                          {g.uvMin.x, g.uvMax.y}, {g.uvMax.x, g.uvMin.y}, color);
    }
}

}  // namespace sb
