/*
 * Converts alignment words to enum values and back, and escapes text for highlighting fields; an
 * unknown word is logged and centres instead of failing.
 */
#include "platform/text/TextFormat.h"

#include "platform/support/Log.h"

namespace pf {

HAlign TextFormat::parseHAlign(const std::string& name) {
    if (name == "left") return HAlign::Left;
    if (name == "right") return HAlign::Right;
    if (name != "center") log("Text: unknown horizontal alignment \"" + name + "\", centred");
    return HAlign::Center;
}

VAlign TextFormat::parseVAlign(const std::string& name) {
    if (name == "top") return VAlign::Top;
    if (name == "bottom") return VAlign::Bottom;
    if (name != "center") log("Text: unknown vertical alignment \"" + name + "\", centred");
    return VAlign::Center;
}

std::string TextFormat::name(HAlign a) { return a == HAlign::Left ? "left" : a == HAlign::Right ? "right" : "center"; }
std::string TextFormat::name(VAlign a) { return a == VAlign::Top ? "top" : a == VAlign::Bottom ? "bottom" : "center"; }

std::string TextFormat::literal(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (c == '#' || c == '\\') out += '\\';
        out += c;
    }
    return out;
}

}  // namespace pf
