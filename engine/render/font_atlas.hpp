// A glyph atlas for screen text: font faces read with stb_truetype (Noto from Debian's packages by
// default: Latin, Cyrillic and Vietnamese, Arabic, Chinese and Japanese), glyphs rasterised into one
// 8-bit coverage image the first time a code point is drawn at a pixel size, then reused. Text must
// arrive already shaped and in visual order (the platform's shaping turns Arabic into its
// presentation forms before it gets here).
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace sb {

struct FontFaceFile {
    std::string path;
    int index = 0;  // the face within a collection (.ttc)
};

struct Glyph {
    glm::ivec2 atlasPos{0};   // top-left corner in the atlas, pixels
    glm::ivec2 size{0};       // bitmap size, pixels (0 for blanks such as the space)
    glm::vec2 bearing{0.0f};  // from the pen position on the baseline to the bitmap's top-left, y down
    float advance = 0.0f;     // pen movement, pixels
    bool missing = false;     // no face has the code point; the first face's missing-glyph box is used
};

// One glyph placed by layoutText: a screen rectangle and its atlas rectangle.
struct GlyphQuad {
    glm::vec2 screenMin, screenMax;  // pixels, y down
    glm::vec2 uvMin, uvMax;          // atlas coordinates 0..1
    uint32_t codepoint = 0;
    bool missing = false;
};

class FontAtlas {
  public:
    static constexpr int kDefaultSize = 1024;

    explicit FontAtlas(int atlasSize = kDefaultSize);
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    // The Noto faces of Debian's fonts-noto-core and fonts-noto-cjk packages, in fallback order.
    static std::vector<FontFaceFile> notoFaces();
    // What the game draws with: the build's faces cut down to the characters the content shows
    // (tools/font_subset), or the whole Noto faces when the build made none.
    static std::vector<FontFaceFile> gameFaces();

    // Adds a fallback face. On failure returns false and says what went wrong in `error`.
    bool addFace(const FontFaceFile& file, std::string& error);
    // Adds every face it can; logs those it cannot ("RENDER" module). True when at least one loaded.
    bool addFaces(const std::vector<FontFaceFile>& files);
    size_t faceCount() const { return faces_.size(); }

    // True when some face has the code point.
    bool hasGlyph(uint32_t codepoint) const;
    // The glyph at a pixel size (line height in pixels), rasterised on first use. Null without faces.
    const Glyph* glyph(uint32_t codepoint, int pixelSize);

    // Glyph quads for a line of UTF-8 text with its baseline-left pen start at `origin`. Line breaks
    // ('\n') move down by one line height.
    void layoutText(std::string_view utf8, int pixelSize, glm::vec2 origin, std::vector<GlyphQuad>& out);
    // Width of the widest line and the height of all lines, pixels.
    glm::vec2 measureText(std::string_view utf8, int pixelSize);
    // Distance from the top of a line to its baseline, pixels.
    float ascent(int pixelSize) const;
    float lineHeight(int pixelSize) const { return static_cast<float>(pixelSize) * 1.25f; }

    // The coverage image, one byte per pixel, row 0 at the top.
    int size() const { return size_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    // A fully covered texel, for drawing plain rectangles with the same texture.
    glm::vec2 whiteUv() const;
    // Rows changed since the last markClean (the uploader copies those), as [first, end).
    bool dirty() const { return dirtyEnd_ > dirtyBegin_; }
    int dirtyBegin() const { return dirtyBegin_; }
    int dirtyEnd() const { return dirtyEnd_; }
    void markClean();
    // Counts glyph rasterisations, so callers can see the cache working.
    uint64_t rasterisedCount() const { return rasterised_; }

  private:
    struct Face;
    bool place(glm::ivec2 size, glm::ivec2& at);
    void reset();
    const Face* faceFor(uint32_t codepoint, int& glyphIndex) const;

    int size_;
    std::vector<uint8_t> pixels_;
    std::vector<std::unique_ptr<Face>> faces_;
    std::unordered_map<uint64_t, Glyph> glyphs_;  // key: pixel size << 32 | code point
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    int dirtyBegin_ = 0, dirtyEnd_ = 0;
    uint64_t rasterised_ = 0;
};

// Decodes one UTF-8 code point at `i` and advances it; malformed bytes give U+FFFD.
uint32_t nextCodepoint(std::string_view text, size_t& i);

}  // namespace sb
