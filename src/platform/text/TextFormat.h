#pragma once
// How a bitmap-font text is laid out in its box: size, colour, alignment, line spacing, shrinking
// to fit, kerning, letter spacing, and the highlighted spans between "#" characters.
#include <cstdint>
#include <string>

namespace pf {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

struct TextFormat {
    // Font size in points; 0 or less draws at the font's own size.
    double size = 0.0;
    uint32_t color = 0xffffff;
    HAlign hAlign = HAlign::Center;
    VAlign vAlign = VAlign::Center;
    // Extra points between two lines; negative draws them closer together.
    double leading = 0.0;
    // Shrinks the size point by point until the text fits the box without breaking a word.
    bool autoScale = false;
    bool kerning = true;
    // Multiplies every advance: 1.05 spreads the letters by 5 %.
    double letterSpacing = 1.0;
    // Spans between two "#" are drawn without the "#", in switchColor at bigSize (0: the size). Then
    // "\#" is drawn as a "#" and "\\" as one backslash; literal() writes any text that way.
    bool colorSwitch = false;
    uint32_t switchColor = 0xffff00;
    double bigSize = 0.0;

    // "left", "center", "right" / "top", "center", "bottom"; anything else is logged and centres.
    static HAlign parseHAlign(const std::string& name);
    static VAlign parseVAlign(const std::string& name);
    static std::string name(HAlign a);
    static std::string name(VAlign a);
    // The text escaped so that a highlighting field draws it as it stands ("#" and "\\" included).
    static std::string literal(const std::string& text);
};

}  // namespace pf
