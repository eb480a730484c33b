/*
 * Turns text from logical into display order one line at a time, so each line gets its own
 * direction and newlines keep their place. shapeForDisplay splits the text and shapeLine decodes a
 * piece to code points, applies the options, lets FriBidi reorder and join, and encodes the
 * result. A line that is malformed UTF-8 or that FriBidi fails on comes back as it was.
 */
#include "engine/platform/fribidi_text_shaper.hpp"

#include <vector>

#include <fribidi.h>

namespace sb {

namespace {

// The lead byte gives the sequence length and the bytes after it must look like 10xxxxxx. For D9
// 84, D9 >> 5 is 6, so n is 2, and 84 & C0 is 80, so the pair passes.
bool isValidUtf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        const size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (n == 0 || i + n > s.size()) return false;
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}

bool isDiacritic(FriBidiChar c) {
    return (c >= 0x064B && c <= 0x065F) || c == 0x0670;
}

std::string shapeLine(std::string_view line, const ShapeOptions& options) {
    if (line.empty()) return {};
    if (!isValidUtf8(line)) return std::string(line);
    // A code point takes at least one byte, so the byte count bounds the number of code points.
    std::vector<FriBidiChar> logical(line.size() + 1);
    const FriBidiStrIndex length = fribidi_charset_to_unicode(
        FRIBIDI_CHAR_SET_UTF8, line.data(), static_cast<FriBidiStrIndex>(line.size()), logical.data());
    logical.resize(static_cast<size_t>(length));
    std::vector<FriBidiChar> kept;
    kept.reserve(logical.size());
    for (FriBidiChar c : logical) {
        if (!options.keepDiacritics && isDiacritic(c)) continue;
        // '3' becomes 0x0660 + 3 = 0x0663.
        if (options.hinduDigits && c >= '0' && c <= '9') c = 0x0660 + (c - '0');
        kept.push_back(c);
    }
    // A line of nothing but diacritics ends here when they are not kept.
    if (kept.empty()) return {};
    std::vector<FriBidiChar> visual(kept.size());
    FriBidiParType direction = FRIBIDI_PAR_ON;  // from the first strong character
    if (!fribidi_log2vis(kept.data(), static_cast<FriBidiStrIndex>(kept.size()), &direction, visual.data(),
                         nullptr, nullptr, nullptr))
        return std::string(line);
    // Joined ligatures leave a zero-width filler where their second letter was.
    std::erase(visual, static_cast<FriBidiChar>(0xFEFF));
    // UTF-8 needs at most four bytes per code point; the extra one leaves room for a terminator.
    std::string out(visual.size() * 4 + 1, '\0');
    const FriBidiStrIndex bytes = fribidi_unicode_to_charset(
        FRIBIDI_CHAR_SET_UTF8, visual.data(), static_cast<FriBidiStrIndex>(visual.size()), out.data());
    out.resize(static_cast<size_t>(bytes));
    return out;
}

class FriBidiTextShaper : public TextShaper {
  public:
    std::string shapeForDisplay(std::string_view text, const ShapeOptions& options) const override {
        std::string out;
        size_t start = 0;
        while (true) {
            const size_t end = text.find('\n', start);
            out += shapeLine(
                text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start),
                options);
            // Tested after shaping, so the piece behind the last newline is handled too: "a\n"
            // gives "a" and an empty piece, and the newline survives.
            if (end == std::string_view::npos) break;
            out += '\n';
            start = end + 1;
        }
        return out;
    }
};

}  // namespace

std::unique_ptr<TextShaper> makeFriBidiTextShaper() {
    return std::make_unique<FriBidiTextShaper>();
}

}  // namespace sb
