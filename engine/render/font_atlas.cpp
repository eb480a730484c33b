/*
 * Turns text into textured quads by rasterising glyphs on demand into one square, single-channel
 * atlas. A lookup tries the faces in the order they were added, packs the bitmap into the current
 * row and caches the result by pixel size and codepoint. When the atlas is full it is cleared and
 * refilled as glyphs are asked for again. Layout and measuring share the same decoder and glyph
 * cache, and a range of dirty rows tracks which pixels changed since the last markClean.
 */
#include "engine/render/font_atlas.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include "engine/core/log.hpp"

namespace sb {

// The stb font info keeps a pointer into `data`, so the bytes must stay alive and unmoved as long
// as the face is used.
struct FontAtlas::Face {
    std::string path;
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    float ascentUnits = 0.0f;  // ascent over (ascent - descent), to place the baseline in a line
};

namespace {

constexpr int kPadding = 1;  // empty texels between glyphs, so filtering never bleeds
constexpr int kWhiteSize = 4;
constexpr uint32_t kReplacement = 0xFFFD;

}  // namespace

FontAtlas::FontAtlas(int atlasSize) : size_(std::clamp(atlasSize, 64, 8192)) {
    reset();
}

// Defaulted here, where Face is a complete type, because destroying the owned faces needs its
// definition.
FontAtlas::~FontAtlas() = default;

std::vector<FontFaceFile> FontAtlas::notoFaces() {
    return {
        {"/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf", 0},
        {"/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf", 0},
        {"/usr/share/fonts/truetype/noto/NotoNaskhArabic-Regular.ttf", 0},
        {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 2},  // the Simplified Chinese face
    };
}

std::vector<FontFaceFile> FontAtlas::gameFaces() {
#ifdef STREETBRAWL_GENERATED_FONTS_DIR
    const std::filesystem::path folder(STREETBRAWL_GENERATED_FONTS_DIR);
    std::vector<FontFaceFile> cut = {
        {(folder / "NotoSans-Regular.ttf").string(), 0},
        {(folder / "NotoSansArabic-Regular.ttf").string(), 0},
        {(folder / "NotoSansCJKsc-Regular.otf").string(), 0},
    };
    // All or nothing: if one of the cut files is absent, the whole installed set is used, so the
    // two sets are never mixed.
    if (std::all_of(cut.begin(), cut.end(),
                    [](const FontFaceFile& f) { return std::filesystem::exists(f.path); }))
        return cut;
#endif
    return notoFaces();
}

// Each check guards the stb call after it, and the face joins the list only at the end, so a
// failure leaves the atlas's faces unchanged.
bool FontAtlas::addFace(const FontFaceFile& file, std::string& error) {
    // Opened at the end so that tellg gives the file's length.
    std::ifstream in(file.path, std::ios::binary | std::ios::ate);
    if (!in) {
        error = "cannot open the font file \"" + file.path + "\"";
        return false;
    }
    auto face = std::make_unique<Face>();
    face->path = file.path;
    const std::streamoff length = in.tellg();
    if (length > 0) {
        face->data.resize(static_cast<size_t>(length));
        in.seekg(0);
        in.read(reinterpret_cast<char*>(face->data.data()), length);
    }
    // Also catches an empty file, whose data was never filled, and a read that stopped early. The
    // face count below is read from the first bytes, so they must exist.
    if (!in || face->data.size() < 12) {
        error = "the font file \"" + file.path + "\" is too short to be a font";
        return false;
    }
    const int faces = stbtt_GetNumberOfFonts(face->data.data());
    if (faces <= 0 || file.index < 0 || file.index >= faces) {
        error = "the font file \"" + file.path + "\" has no face number " + std::to_string(file.index) +
                " (it has " + std::to_string(std::max(faces, 0)) + ")";
        return false;
    }
    const int offset = stbtt_GetFontOffsetForIndex(face->data.data(), file.index);
    if (offset < 0 || !stbtt_InitFont(&face->info, face->data.data(), offset)) {
        error = "the font file \"" + file.path + "\" is not a font stb_truetype can read";
        return false;
    }
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&face->info, &ascent, &descent, &gap);
    const int span = ascent - descent;
    // Font descents are normally negative: ascent 800 and descent -200 span 1000 units and give
    // 0.8, the same share used when the metrics are unusable.
    face->ascentUnits = span > 0 ? static_cast<float>(ascent) / static_cast<float>(span) : 0.8f;
    faces_.push_back(std::move(face));
    return true;
}

// A face that fails is logged and skipped; the others keep their relative order, which is their
// priority in lookups. True means at least one was added.
bool FontAtlas::addFaces(const std::vector<FontFaceFile>& files) {
    bool any = false;
    for (const FontFaceFile& f : files) {
        std::string error;
        if (addFace(f, error))
            any = true;
        else
            Log::warning("RENDER", error);
    }
    return any;
}

// Glyph index 0 is a font's "missing glyph" shape. When no face has the codepoint, the first face
// is returned with index 0, so its placeholder box can be drawn; null comes back only when there
// are no faces.
const FontAtlas::Face* FontAtlas::faceFor(uint32_t codepoint, int& glyphIndex) const {
    for (const auto& face : faces_) {
        glyphIndex = stbtt_FindGlyphIndex(&face->info, static_cast<int>(codepoint));
        if (glyphIndex != 0) return face.get();
    }
    glyphIndex = 0;
    return faces_.empty() ? nullptr : faces_.front().get();
}

bool FontAtlas::hasGlyph(uint32_t codepoint) const {
    int index = 0;
    faceFor(codepoint, index);
    return index != 0;
}

// Only the first face counts, so the baseline does not shift with the script being drawn.
float FontAtlas::ascent(int pixelSize) const {
    const float a = faces_.empty() ? 0.8f : faces_.front()->ascentUnits;
    return a * static_cast<float>(pixelSize);
}

// Every Glyph pointer handed out earlier dangles after this, as the cache is emptied.
void FontAtlas::reset() {
    pixels_.assign(static_cast<size_t>(size_) * static_cast<size_t>(size_), 0);
    glyphs_.clear();
    // The white block for plain rectangles sits in the top-left corner.
    for (int y = 0; y < kWhiteSize; ++y)
        for (int x = 0; x < kWhiteSize; ++x) pixels_[static_cast<size_t>(y * size_ + x)] = 255;
    // The first row starts to the right of the white block and is at least as tall as it, so no
    // glyph overwrites it.
    shelfX_ = kWhiteSize + kPadding;
    shelfY_ = 0;
    shelfHeight_ = kWhiteSize;
    // All rows are dirty, since old glyphs were erased everywhere.
    dirtyBegin_ = 0;
    dirtyEnd_ = size_;
}

glm::vec2 FontAtlas::whiteUv() const {
    // The middle of the block, 2 texels in from each edge, so bilinear filtering there mixes white
    // texels only.
    return glm::vec2(kWhiteSize * 0.5f) / static_cast<float>(size_);
}

void FontAtlas::markClean() {
    dirtyBegin_ = dirtyEnd_ = 0;
}

bool FontAtlas::place(glm::ivec2 size, glm::ivec2& at) {
    // Shelf packing: glyphs of one size have about one height, so rows fill well.
    if (size.x + kPadding > size_ || size.y + kPadding > size_) return false;
    // A row that is full is closed and the next starts below its tallest glyph: with a tallest
    // glyph of 12 in the row at 0, the next row starts at 13.
    if (shelfX_ + size.x + kPadding > size_) {
        shelfY_ += shelfHeight_ + kPadding;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    // The row may already have advanced when this fails; the caller then resets the atlas, which
    // puts the cursor back.
    if (shelfY_ + size.y + kPadding > size_) return false;
    at = {shelfX_, shelfY_};
    shelfX_ += size.x + kPadding;
    shelfHeight_ = std::max(shelfHeight_, size.y);
    return true;
}

// Returns the cached glyph or rasterises it now. The pointer holds only until a later call clears
// the full atlas, so use it before asking for another glyph. Null means that no face is loaded.
const Glyph* FontAtlas::glyph(uint32_t codepoint, int pixelSize) {
    if (faces_.empty()) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, 512);
    // The size fills the upper 32 bits and the codepoint the lower, so the two can't collide.
    // Clamping comes first, so sizes 600 and 512 share an entry.
    const uint64_t key = (static_cast<uint64_t>(pixelSize) << 32) | codepoint;
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;

    int index = 0;
    const Face* face = faceFor(codepoint, index);
    Glyph g;
    g.missing = index == 0;
    // Every face gets the em size the first face has at this pixel size, so scripts with tall
    // ascents (Arabic) are not drawn smaller than Latin text on the same line.
    const Face& first = *faces_.front();
    // Dividing the two scales gives the em size in pixels. With 1000 units per em and an
    // ascent-to-descent span of 1250, size 20 gives 0.016 / 0.001 = 16 pixels; a second face with
    // 2000 units per em is then scaled by 16 / 2000 = 0.008.
    const float emPixels = stbtt_ScaleForPixelHeight(&first.info, static_cast<float>(pixelSize)) /
                           stbtt_ScaleForMappingEmToPixels(&first.info, 1.0f);
    const float scale = stbtt_ScaleForMappingEmToPixels(&face->info, emPixels);
    int advance = 0, leftBearing = 0;
    stbtt_GetGlyphHMetrics(&face->info, index, &advance, &leftBearing);
    // Whole-pixel advances keep the pen on the pixel grid when the origin is on it.
    g.advance = std::round(static_cast<float>(advance) * scale);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&face->info, index, scale, scale, &x0, &y0, &x1, &y1);
    g.size = {std::max(0, x1 - x0), std::max(0, y1 - y0)};
    g.bearing = {static_cast<float>(x0), static_cast<float>(y0)};

    // A blank glyph such as a space takes no atlas room but is still cached for its advance.
    if (g.size.x > 0 && g.size.y > 0) {
        glm::ivec2 at;
        if (!place(g.size, at)) {
            // Full: start again; glyphs still needed come back on their next use.
            Log::info("RENDER", "the font atlas is full; clearing it");
            reset();
            // Failing in an empty atlas means the glyph can never fit. It is cached with size
            // zero, so it moves the pen but draws nothing, and later lookups don't clear the atlas
            // again.
            if (!place(g.size, at)) {
                g.size = {0, 0};
                return &glyphs_.emplace(key, g).first->second;
            }
        }
        g.atlasPos = at;
        // The stride is the atlas width, so stb writes the glyph's rows straight into place.
        stbtt_MakeGlyphBitmap(&face->info, &pixels_[static_cast<size_t>(at.y * size_ + at.x)], g.size.x,
                              g.size.y, size_, scale, scale, index);
        ++rasterised_;
        // After markClean the begin row is 0, and taking the minimum with it would needlessly mark
        // every row from the top.
        dirtyBegin_ = dirty() ? std::min(dirtyBegin_, at.y) : at.y;
        dirtyEnd_ = std::max(dirtyEnd_, at.y + g.size.y);
    }
    return &glyphs_.emplace(key, g).first->second;
}

// The origin is the baseline of the first line, with y growing downwards: a glyph with bearing y
// of -12 and the pen at 100 has its top at 88.
void FontAtlas::layoutText(std::string_view utf8, int pixelSize, glm::vec2 origin,
                           std::vector<GlyphQuad>& out) {
    const float inv = 1.0f / static_cast<float>(size_);
    glm::vec2 pen = origin;
    for (size_t i = 0; i < utf8.size();) {
        const uint32_t cp = nextCodepoint(utf8, i);
        if (cp == '\n') {
            pen = {origin.x, pen.y + lineHeight(pixelSize)};
            continue;
        }
        const Glyph* g = glyph(cp, pixelSize);
        if (!g) return;
        if (g->size.x > 0) {
            GlyphQuad q;
            q.screenMin = pen + g->bearing;
            q.screenMax = q.screenMin + glm::vec2(g->size);
            q.uvMin = glm::vec2(g->atlasPos) * inv;
            q.uvMax = glm::vec2(g->atlasPos + g->size) * inv;
            q.codepoint = cp;
            q.missing = g->missing;
            out.push_back(q);
        }
        pen.x += g->advance;
    }
}

// Sums the same rounded advances as layoutText, so widths agree with the drawn pen positions.
// Empty text is one line high, and a trailing newline adds a line. Measuring also rasterises
// glyphs not yet cached.
glm::vec2 FontAtlas::measureText(std::string_view utf8, int pixelSize) {
    float width = 0.0f, line = 0.0f;
    int lines = 1;
    for (size_t i = 0; i < utf8.size();) {
        const uint32_t cp = nextCodepoint(utf8, i);
        if (cp == '\n') {
            width = std::max(width, line);
            line = 0.0f;
            ++lines;
            continue;
        }
        if (const Glyph* g = glyph(cp, pixelSize)) line += g->advance;
    }
    return {std::max(width, line), lineHeight(pixelSize) * static_cast<float>(lines)};
}

// Decodes one UTF-8 sequence at `i`, which must be inside the text, and moves `i` on by at least
// one byte, so loops over damaged text still end. Malformed input yields the replacement
// character.
uint32_t nextCodepoint(std::string_view s, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    int extra = 0;
    uint32_t cp = 0;
    if (c < 0x80) {
        ++i;
        return c;
    } else if ((c & 0xE0) == 0xC0) {
        extra = 1;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        extra = 2;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        extra = 3;
        cp = c & 0x07;
    } else {
        ++i;
        return kReplacement;
    }
    // A sequence cut off by the end of the text uses up the rest as one replacement.
    if (i + static_cast<size_t>(extra) >= s.size()) {
        i = s.size();
        return kReplacement;
    }
    for (int k = 1; k <= extra; ++k) {
        const unsigned char cc = byte(i + static_cast<size_t>(k));
        if ((cc & 0xC0) != 0x80) {
            // Stops on the offending byte, which is then decoded by itself: C3 41 gives a
            // replacement, then "A".
            i += static_cast<size_t>(k);
            return kReplacement;
        }
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        cp = (cp << 6) | (cc & 0x3F);
    }
    i += static_cast<size_t>(extra) + 1;
    static constexpr uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    // Refuses overlong forms (C0 80 decodes to 0, below the two-byte minimum 0x80), values beyond
    // Unicode's range and UTF-16 surrogates.
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacement;
    return cp;
}

}  // namespace sb
