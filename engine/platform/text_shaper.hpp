// Right-to-left text for left-to-right text elements: bidi reordering and Arabic joining, giving
// the string to draw, line by line, in display order with presentation forms. A host provides the
// shaper (engine/host/host_services.hpp): the native hosts FriBidi (engine_platform_native), the web
// host the same FriBidi built for the browser.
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

// What a host without a shaper gets: text passes through unshaped, in logical order.
class UnshapedText : public TextShaper {
  public:
    std::string shapeForDisplay(std::string_view text, const ShapeOptions&) const override {
        return std::string(text);
    }
};

}  // namespace sb
