/*
 * Maps blend names to Blend values and back, and a Blend value to a pair of GL blend factors, so a
 * new mode needs a line in each of the three functions.
 */
#include "platform/render/BlendMode.h"

#include "platform/render/GL.h"
#include "platform/support/Log.h"

namespace pf {

Blend BlendMode::parse(const std::string& name) {
    if (name == AUTO) return Blend::Auto;
    if (name == NONE) return Blend::None;
    if (name == NORMAL) return Blend::Normal;
    if (name == ADD) return Blend::Add;
    if (name == MULTIPLY) return Blend::Multiply;
    if (name == SCREEN) return Blend::Screen;
    log("Unknown blend mode \"" + name + "\", using \"auto\"");
    return Blend::Auto;
}

const char* BlendMode::name(Blend blend) {
    switch (blend) {
        case Blend::Auto: return AUTO;
        case Blend::None: return NONE;
        case Blend::Normal: return NORMAL;
        case Blend::Add: return ADD;
        case Blend::Multiply: return MULTIPLY;
        case Blend::Screen: return SCREEN;
    }
    return AUTO;
}

void BlendMode::apply(Blend blend, bool premultipliedAlpha) {
    // Premultiplied colours already carry their alpha, so they are added whole; straight ones are
    // scaled by it here.
    GLenum src = premultipliedAlpha ? GL_ONE : GL_SRC_ALPHA;
    switch (blend) {
        case Blend::None: glBlendFunc(GL_ONE, GL_ZERO); break;
        case Blend::Add: glBlendFunc(src, GL_ONE); break;
        // An opaque source of 0.5 over 0.8 gives 0.5 * 0.8 + 0.8 * 0 = 0.4.
        case Blend::Multiply: glBlendFunc(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA); break;
        case Blend::Screen: glBlendFunc(src, GL_ONE_MINUS_SRC_COLOR); break;
        case Blend::Auto:
        case Blend::Normal: glBlendFunc(src, GL_ONE_MINUS_SRC_ALPHA); break;
    }
}

}  // namespace pf
