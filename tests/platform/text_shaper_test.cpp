// Arabic shaping and bidi reordering for left-to-right text elements.
#include <fribidi.h>
#include <gtest/gtest.h>

#include "engine/platform/fribidi_text_shaper.hpp"

namespace sb {
namespace {

// Compares the shaper's output with what FriBidi gives for the same line, and checks some glyphs
// by code point. toUtf32 turns UTF-8 into code points, so that tests can look at single glyphs,
// and fribidiReference builds the expected line. The tests then cover pure Arabic words, a mixed
// line, and the options for diacritics and digits.
std::u32string toUtf32(const std::string& utf8) {
    // UTF-8 never decodes to more code points than it has bytes, so this is always enough. The ten
    // bytes of marhaban give five code points in eleven slots.
    std::vector<FriBidiChar> out(utf8.size() + 1);
    const auto n = fribidi_charset_to_unicode(FRIBIDI_CHAR_SET_UTF8, utf8.data(),
                                              static_cast<FriBidiStrIndex>(utf8.size()), out.data());
    return std::u32string(out.begin(), out.begin() + n);
}

// FriBidi's own answer for a whole line, with the automatic paragraph direction.
std::string fribidiReference(const std::string& utf8) {
    std::u32string logical = toUtf32(utf8);
    std::vector<FriBidiChar> in(logical.begin(), logical.end()), visual(in.size());
    // The direction is taken from the first strongly directional character, and log2vis writes the
    // resolved direction back into this variable.
    FriBidiParType direction = FRIBIDI_PAR_ON;
    fribidi_log2vis(in.data(), static_cast<FriBidiStrIndex>(in.size()), &direction, visual.data(), nullptr,
                    nullptr, nullptr);
    // When lam and alef become one glyph, FriBidi fills the freed place with U+FEFF. It has to go,
    // or salam would count four characters instead of three.
    std::erase(visual, static_cast<FriBidiChar>(0xFEFF));
    // A code point takes at most four bytes, and one more is needed for the closing zero that
    // FriBidi writes. Five Arabic glyphs get 21 bytes and use 15; resize then cuts the rest.
    std::string out(visual.size() * 4 + 1, '\0');
    out.resize(static_cast<size_t>(fribidi_unicode_to_charset(
        FRIBIDI_CHAR_SET_UTF8, visual.data(), static_cast<FriBidiStrIndex>(visual.size()), out.data())));
    return out;
}

class TextShaperTest : public ::testing::Test {
  protected:
    std::unique_ptr<TextShaper> shaper = makeFriBidiTextShaper();
};

TEST_F(TextShaperTest, ArabicWordsMatchFriBidiAndUsePresentationForms) {
    const std::vector<std::string> words = {
        "\xd9\x85\xd8\xb1\xd8\xad\xd8\xa8\xd8\xa7",          // marhaban
        "\xd8\xa7\xd9\x84\xd8\xb9\xd8\xa8",                  // al'ab
        "\xd8\xb3\xd9\x84\xd8\xa7\xd9\x85",                  // salam (lam-alef ligature)
        "\xd8\xa7\xd9\x84\xd9\x85\xd8\xaa\xd8\xac\xd8\xb1",  // almatjar
    };
    for (const std::string& word : words) {
        SCOPED_TRACE(word);
        const std::string shaped = shaper->shapeForDisplay(word);
        EXPECT_EQ(shaped, fribidiReference(word));
        // Plain letters such as U+0645 lie outside this range, so a letter left unshaped fails.
        // The filler U+FEFF lies inside it and is caught by the comparison with the reference
        // instead.
        for (char32_t c : toUtf32(shaped))
            EXPECT_TRUE(c >= 0xFE70 && c <= 0xFEFF) << std::hex << static_cast<uint32_t>(c);
    }
    // marhaban in display order: final alef first, initial meem last.
    const std::u32string marhaban = toUtf32(shaper->shapeForDisplay(words[0]));
    ASSERT_EQ(marhaban.size(), 5u);
    EXPECT_EQ(marhaban.front(), U'\uFE8E');
    EXPECT_EQ(marhaban.back(), U'\uFEE3');
    // salam: the lam and alef join into one ligature, so four letters draw as three glyphs.
    const std::u32string salam = toUtf32(shaper->shapeForDisplay(words[2]));
    EXPECT_EQ(salam.size(), 3u);
    // U+FEFC is the final form of the ligature, used because the seen before it joins on to the
    // lam.
    EXPECT_NE(salam.find(U'\uFEFC'), std::u32string::npos);
}

// The word path's texts as they reach the screen, with the options every language path passes (no
// diacritics, Hindu digits): joined forms in display order, the number and a Latin word where a
// reader of Arabic expects them.
TEST_F(TextShaperTest, TheGamesArabicTextsComeOutAsExpectedCodePoints) {
    const std::vector<std::pair<std::string, std::u32string>> cases = {
        // la'ib, "play": final beh, medial ain, initial lam.
        {"\u0644\u0639\u0628", U"\uFE90\uFECC\uFEDF"},
        // "100 pieces are added" in an Arabic sentence: the digits become Arabic-Indic and keep their order.
        {"\u062A\u062A\u0645 \u0625\u0636\u0627\u0641\u0629 100 \u0642\u0637\u0639\u0629",
         U"\uFE94\uFECC\uFEC4\uFED7 \u0661\u0660\u0660 \uFE94\uFED3\uFE8E\uFEBF\uFE87 \uFEE2\uFE98\uFE97"},
        // An Arabic line that starts Arabic: a Latin word after it stands to its left.
        {"\u0644\u0639\u0628 PLAY", U"PLAY \uFE90\uFECC\uFEDF"},
    };
    for (const auto& [logical, expected] : cases) {
        SCOPED_TRACE(logical);
        EXPECT_EQ(toUtf32(shaper->shapeForDisplay(logical, {false, true})), expected);
    }
}

TEST_F(TextShaperTest, AMixedLineKeepsLatinInOrderAndReversesOnlyTheArabic) {
    const std::string line = "Level 5: \xd9\x85\xd8\xb1\xd8\xad\xd8\xa8\xd8\xa7 go";
    const std::string shaped = shaper->shapeForDisplay(line, {false, false});
    // The first letter is Latin, so FriBidi's automatic direction is left to right here, the same
    // as the shaper's.
    EXPECT_EQ(shaped, fribidiReference(line));
    EXPECT_EQ(shaped.rfind("Level 5: ", 0), 0u);
    EXPECT_EQ(shaped.substr(shaped.size() - 3), " go");
    // "Level 5: " is 9 bytes and " go" is 3, so dropping 12 from the length leaves the Arabic: 27
    // bytes in all, 15 of them in the middle.
    const std::u32string arabic = toUtf32(shaped.substr(9, shaped.size() - 12));
    EXPECT_EQ(arabic.front(), U'\uFE8E');
    EXPECT_EQ(arabic.back(), U'\uFEE3');
}

TEST_F(TextShaperTest, DiacriticsDigitsAndLinesFollowTheOptions) {
    // kataba with its three fathas.
    const std::string voweled = "\xd9\x83\xd9\x8e\xd8\xaa\xd9\x8e\xd8\xa8\xd9\x8e";
    const std::string bare = "\xd9\x83\xd8\xaa\xd8\xa8";
    // The first option keeps the diacritics and the second turns digits into Arabic-Indic ones.
    // With the first off, the vowels are removed and both spellings give the same text.
    EXPECT_EQ(shaper->shapeForDisplay(voweled, {false, true}), shaper->shapeForDisplay(bare, {false, true}));
    EXPECT_NE(shaper->shapeForDisplay(voweled, {true, true}), shaper->shapeForDisplay(bare, {true, true}));

    const std::u32string digits =
        toUtf32(shaper->shapeForDisplay("\xd9\x85\xd8\xb3\xd8\xaa\xd9\x88\xd9\x89 12", {false, true}));
    // The digits stay in reading order, 1 before 2, although the word beside them is reversed.
    EXPECT_NE(digits.find(U"\u0661\u0662"), std::u32string::npos);
    EXPECT_EQ(digits.find(U'1'), std::u32string::npos);
    EXPECT_EQ(shaper->shapeForDisplay("12", {false, false}), "12");

    // Each line is ordered by itself: the Arabic line neither moves behind abc nor changes its
    // direction.
    const std::string twoLines = shaper->shapeForDisplay(bare + "\nabc", {false, false});
    EXPECT_EQ(twoLines, fribidiReference(bare) + "\nabc");
    EXPECT_EQ(shaper->shapeForDisplay("plain text"), "plain text");
    // The bytes 0xFF and 0xFE cannot occur in UTF-8. Such text comes back byte for byte instead of
    // being partly decoded.
    EXPECT_EQ(shaper->shapeForDisplay("bad \xff\xfe utf8"), "bad \xff\xfe utf8");
    EXPECT_EQ(shaper->shapeForDisplay(""), "");
}

}  // namespace
}  // namespace sb
