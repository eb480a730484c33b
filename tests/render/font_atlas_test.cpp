/*
 * Follows text from font files to glyph quads: layoutText decodes a string and rasterises its
 * glyphs into one atlas, and each quad's texture coordinates lead back to the pixels, where the
 * tests count ink. The coverage tests share one atlas holding the Noto faces, loaded once for the
 * suite. Tests that count rasterised glyphs, fill the atlas or feed it bad files build a small one
 * of their own. The last test also runs the UTF-8 decoder on malformed bytes.
 */
#include "engine/render/font_atlas.hpp"

#include <gtest/gtest.h>

#include "engine/core/log.hpp"

#include "tests/render/language_words.hpp"

namespace sb {
namespace {

// The accessors are public because expectCovered, a free function outside the fixture, uses them.
class Fonts : public ::testing::Test {
  public:
    static FontAtlas& atlas() { return *atlas_; }
    // The ink a glyph quad covers in the atlas.
    static int inkOf(const GlyphQuad& q) {
        const int size = atlas_->size();
        int ink = 0;
        // The atlas is square, so one size scales both axes from the 0 to 1 range to pixels. hi is
        // exclusive in the loops below.
        const glm::ivec2 lo(q.uvMin * static_cast<float>(size)), hi(q.uvMax * static_cast<float>(size));
        for (int y = lo.y; y < hi.y; ++y)
            for (int x = lo.x; x < hi.x; ++x)
                ink += atlas_->pixels()[static_cast<size_t>(y * size + x)] > 128;
        return ink;
    }

  protected:
    static void SetUpTestSuite() {
        atlas_ = new FontAtlas();
        ASSERT_TRUE(atlas_->addFaces(FontAtlas::notoFaces()));
        // Counted as well, so a single face that fails to load is reported here and not as missing
        // glyphs in some language later.
        ASSERT_EQ(atlas_->faceCount(), FontAtlas::notoFaces().size()) << "a Noto face did not load";
    }
    static void TearDownTestSuite() {
        delete atlas_;
        atlas_ = nullptr;
    }
    static FontAtlas* atlas_;
};
FontAtlas* Fonts::atlas_ = nullptr;

// Every glyph of the word is there, has ink, sits on the baseline and moves the pen forward.
void expectCovered(const char* language, const char* text) {
    std::vector<GlyphQuad> quads;
    // Some of the phrases contain spaces, so layoutText must give no quad for a space, or the ink
    // check below would fail on it.
    Fonts::atlas().layoutText(text, 32, {0, 40}, quads);
    EXPECT_FALSE(quads.empty()) << language;
    // Starts far to the left so that the first glyph passes. After that each left edge must lie
    // strictly right of the one before, in Arabic too, because its text is already in visual
    // order.
    float previousLeft = -1e9f;
    for (const GlyphQuad& q : quads) {
        EXPECT_FALSE(q.missing) << language << ": U+" << std::hex << q.codepoint << " has no glyph";
        EXPECT_GT(Fonts::inkOf(q), 8) << language << ": U+" << std::hex << q.codepoint << " is blank";
        // y grows downwards. With the baseline at 40 and a size of 32, a glyph's bottom must lie
        // below 8 and its top above 56.
        EXPECT_GT(q.screenMax.y, 40.0f - 32.0f) << language;
        EXPECT_LT(q.screenMin.y, 40.0f + 16.0f) << language << ": the glyph sits off the baseline";
        EXPECT_GT(q.screenMin.x, previousLeft) << language << ": the pen went backwards";
        previousLeft = q.screenMin.x;
    }
    EXPECT_GT(Fonts::atlas().measureText(text, 32).x, 16.0f) << language;
}

TEST_F(Fonts, AWordOfEveryLanguageHasEveryGlyphWithInk) {
    for (const auto& word : test::kLanguageWords) expectCovered(word.language, word.text);
}

TEST_F(Fonts, TheHarderLettersOfEachScriptAreCoveredToo) {
    // Katakana with the long-vowel mark and kanji, Vietnamese vowels carrying two marks, the Russian
    // letters outside the basic alphabet, and what menus show besides words.
    const test::LanguageWord words[] = {
        {"Japanese katakana and kanji", "ゲーム開始コイン"},
        {"Vietnamese", "Người chơi Tiếng Việt ỗ ữ ặ"},
        {"Russian", "Ещё ЙЪЫЭЮЯ"},
        {"Chinese", "金币关卡设置"},
        {"digits and signs", "0123456789 %:+-!?"},
    };
    for (const auto& word : words) expectCovered(word.language, word.text);
}

TEST_F(Fonts, ShapedArabicPresentationFormsAreCovered) {
    // What bidi shaping hands over: initial, medial and final forms and the lam-alef ligature.
    for (uint32_t cp : {0xFE8Du, 0xFE91u, 0xFE92u, 0xFEE3u, 0xFEEAu, 0xFEFBu, 0x0627u, 0x0644u, 0x0661u})
        EXPECT_TRUE(atlas_->hasGlyph(cp)) << "U+" << std::hex << cp;
    EXPECT_FALSE(atlas_->hasGlyph(0xE000u)) << "a private-use code point has no glyph anywhere";
    // A code point that no face covers still yields a glyph to draw, marked as missing, and not a
    // null pointer.
    const Glyph* box = atlas_->glyph(0xE000u, 20);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->missing);
}

TEST_F(Fonts, GlyphsAreRasterisedOncePerSizeAndTheAtlasRowsToUploadAreTracked) {
    // A fresh atlas with one face, so the rasterised count starts at zero and each number below
    // belongs to this test.
    FontAtlas atlas(256);
    ASSERT_TRUE(atlas.addFaces({FontAtlas::notoFaces().front()}));
    // Cleaned first, so the dirty state checked below can come only from the layout.
    atlas.markClean();
    std::vector<GlyphQuad> quads;
    atlas.layoutText("Hello", 24, {0, 30}, quads);
    const uint64_t afterFirst = atlas.rasterisedCount();
    EXPECT_EQ(afterFirst, 4u) << "H, e, l, o: the second l comes from the cache";
    EXPECT_TRUE(atlas.dirty());
    EXPECT_EQ(atlas.dirtyBegin(), 0);
    atlas.markClean();
    atlas.layoutText("Hello", 24, {0, 30}, quads);
    EXPECT_EQ(atlas.rasterisedCount(), afterFirst);
    EXPECT_FALSE(atlas.dirty());
    atlas.layoutText("Hello", 48, {0, 30}, quads);
    EXPECT_EQ(atlas.rasterisedCount(), afterFirst + 4) << "another size is another glyph";

    // A full atlas starts over instead of failing, and keeps drawing.
    LogCapture log;
    // A 256 by 256 atlas leaves 26 letters about 2520 pixels each, roughly 50 by 50, far too
    // little at size 120, so it must run full on the way to Z.
    for (uint32_t cp = 'A'; cp <= 'Z'; ++cp) atlas.glyph(cp, 120);
    EXPECT_TRUE(log.containsFragment("font atlas is full"));
    const Glyph* z = atlas.glyph('Z', 120);
    ASSERT_NE(z, nullptr);
    EXPECT_GT(z->size.x, 0);
}

TEST_F(Fonts, BadFontFilesAndBadTextAreReportedNotCrashed) {
    FontAtlas atlas(128);
    std::string error;
    EXPECT_FALSE(atlas.addFace({"/nonexistent/font.ttf", 0}, error));
    EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos) << error;
    // A file that is no font is refused, and so is a real font asked for a face number it doesn't
    // have.
    EXPECT_FALSE(atlas.addFace({"/etc/hostname", 0}, error));
    EXPECT_FALSE(atlas.addFace({FontAtlas::notoFaces().back().path, 99}, error));
    EXPECT_NE(error.find("no face number 99"), std::string::npos) << error;
    // The three refused calls above left no face behind, and without a face there isn't even a box
    // for missing glyphs.
    EXPECT_EQ(atlas.glyph('a', 12), nullptr) << "no faces: nothing to draw";

    // Broken UTF-8 decodes as replacement characters and never reads past the end.
    const std::string broken = "a\xC3\x28\xE2\x82\xF0";
    std::vector<uint32_t> decoded;
    // The loop has no step of its own: nextCodepoint advances i, and must do so by at least one
    // byte on bad input or this would never end.
    for (size_t i = 0; i < broken.size();) decoded.push_back(nextCodepoint(broken, i));
    ASSERT_FALSE(decoded.empty());
    // C3 is followed by a byte that doesn't continue it, E2 82 lacks its third byte and F0 ends
    // the string. Only the first and last results are fixed, so the number of replacements between
    // them is left open.
    EXPECT_EQ(decoded.front(), static_cast<uint32_t>('a'));
    EXPECT_EQ(decoded.back(), 0xFFFDu);
    const std::string tricky = "\xC0\xAF\xED\xA0\x80\xE4\xB8\xAD";  // overlong, surrogate, then 中
    decoded.clear();
    for (size_t i = 0; i < tricky.size();) decoded.push_back(nextCodepoint(tricky, i));
    // Each bad sequence is consumed whole: C0 AF gives one replacement, ED A0 80 (U+D800) gives
    // another, and the decoder is back in step for the valid character.
    EXPECT_EQ(decoded, (std::vector<uint32_t>{0xFFFD, 0xFFFD, 0x4E2D}));
}

}  // namespace
}  // namespace sb
