#pragma once
// How a display object's colours combine with what is already drawn. Display objects take the
// names ("auto" inherits the parent's mode); the renderer works with the Blend value. Every mode
// expects premultiplied colours.
#include <string>

namespace pf {

enum class Blend { Auto, None, Normal, Add, Multiply, Screen };

struct BlendMode {
    static constexpr const char* AUTO = "auto";
    static constexpr const char* NONE = "none";
    static constexpr const char* NORMAL = "normal";
    static constexpr const char* ADD = "add";
    static constexpr const char* MULTIPLY = "multiply";
    static constexpr const char* SCREEN = "screen";

    // The mode of a name; an unknown name is logged and gives Auto.
    static Blend parse(const std::string& name);
    static const char* name(Blend blend);
    // Sets the GL blend function of a mode (Auto counts as Normal).
    static void apply(Blend blend, bool premultipliedAlpha = true);
};

}  // namespace pf
