// Right-to-left text for left-to-right text elements: bidi reordering and Arabic joining, giving
// the string to draw, line by line, in display order with presentation forms. The desktop and
// headless hosts use FriBidi; the web host uses the browser's text shaping.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace sb {

struct ShapeOptions {
    bool keepDiacritics = false;  // false drops the Arabic vowel marks (harakat)
    bool hinduDigits = true;      // 0-9 become the Arabic-Indic digits U+0660-U+0669
};

class TextShaper {
  public:
    virtual ~TextShaper() = default;
    // UTF-8 in logical order to UTF-8 in display order; invalid UTF-8 is passed through unchanged.
    virtual std::string shapeForDisplay(std::string_view text, const ShapeOptions& options = {}) const = 0;
};

std::unique_ptr<TextShaper> makeFriBidiTextShaper();

}  // namespace sb
