// Text: a string with its font, size, colour, alignment, wrapping and reading direction. Shaping and
// drawing belong to the renderer and the platform's text shaping; the model holds what they need.
#pragma once

#include <string>

#include "engine/core/codec.hpp"
#include "engine/ui/graphic.hpp"

namespace sb {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

template <>
struct EnumNames<TextAnchor> {
    static constexpr std::pair<std::string_view, TextAnchor> values[] = {
        {"UpperLeft", TextAnchor::UpperLeft},       {"UpperCenter", TextAnchor::UpperCenter},
        {"UpperRight", TextAnchor::UpperRight},     {"MiddleLeft", TextAnchor::MiddleLeft},
        {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
        {"LowerLeft", TextAnchor::LowerLeft},       {"LowerCenter", TextAnchor::LowerCenter},
        {"LowerRight", TextAnchor::LowerRight}};
};

class Text : public Graphic {
    REFLECT_TYPE(Text, Graphic)
  public:
    static void describe(TypeBuilder<Text>& t);

    std::string text;
    std::string font = "NotoSans-Regular";  // a font resource name
    int fontSize = 24;                      // in canvas units
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;          // break lines at the rectangle's width; off: lines run past it
    bool rightToLeft = false;  // the string is in reading order for a right-to-left script
    float lineSpacing = 1.0f;

    void setText(const std::string& value) { text = value; }
};

}  // namespace sb
