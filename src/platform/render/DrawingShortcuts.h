#pragma once
// The renderer's shortcuts, as a rule object the painter asks before it draws: each one leaves the
// pixels exactly as they would be without it, and plain drawing (setPlain) turns all of them off,
// the reference that the pixel tests hold them against. The rules:
// - A mesh whose placed bounds lie wholly outside the visible area (the target, narrowed by the
//   clip) is left out, before it could break the batch. Touching an edge counts as outside.
// - A transparent mesh (alpha 0 from the state and material, or in every vertex) is left out
//   unless it draws into the stencil (a mask's shape alone counts there) or blends in the mode
//   "none", which copies it; a straight-alpha one only in the normal and additive modes, where a
//   source of alpha 0 adds nothing (premultiplied, its colours are 0 too, so every mode is safe).
// - A mesh covers what is under it when it is drawn at full alpha in every vertex, by one of the
//   standard programs (any other may make any alpha), premultiplied, in the normal or "none" mode,
//   with an opaque texture or none, and not into the stencil.
// - A batch is drawn unblended when every mesh in it covers what is under it, or when it is in the
//   mode "none" (whose blend function copies the source); never in the mask pass.
// The rule for masks that are plain rectangles lives in MaskClips.h.
//
// A new shortcut: add its rule here as a function of what the painter knows at that point (no GL,
// no state of its own beyond plain), state it above, have it return false while plain, and add a
// case for it to the scene in tests/platform/render/DrawingShortcutsTest.cpp that draws it both ways.
#include "platform/display/Rectangle.h"
#include "platform/render/BlendMode.h"

namespace pf {

class DrawingShortcuts {
public:
    bool plain() const { return plain_; }
    void setPlain(bool plain) { plain_ = plain; }

    // Whether a mesh with these placed bounds (target points) is left out for lying outside.
    bool leavesOutside(const Rectangle& placed, const Rectangle& visibleArea) const;
    // Whether a transparent mesh drawn this way is left out.
    bool leavesOutTransparent(Blend blend, bool premultiplied, bool maskPass) const;

    // What the painter knows of a mesh when it asks whether it covers what is under it.
    struct Coverage {
        bool fullAlpha = false;        // every vertex at alpha 1 after state and material
        bool standardProgram = false;  // the standard vertex-colour or texture program, no uniforms
        bool premultiplied = true;
        Blend blend = Blend::Normal;
        bool opaqueTexture = true;     // an opaque texture, or none
        bool maskPass = false;
    };
    bool covers(const Coverage& mesh) const;
    // Whether a batch is drawn without blending.
    bool drawsUnblended(bool everyMeshCovers, Blend blend, bool maskPass) const;

private:
    bool plain_ = false;
};

}  // namespace pf
