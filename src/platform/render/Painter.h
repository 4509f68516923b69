#pragma once
// The renderer. Display objects draw through it: containers push a state (placement, alpha,
// blend mode, clip) per child, meshes add their triangles to the current batch, and a batch is
// sent to the GPU as one draw call when the next mesh needs another program, texture, blend
// mode, clip or material uniforms, or at the end of the frame. It counts draw calls per frame.
// The application owns the one Painter; it exists while a graphics context does.
//
// Drawing a mesh of your own: fill a pf::Mesh's vertices (positions in its local space, texture
// coordinates in the root texture's 0..1 space, straight colours and alpha) and indices, give it a
// Material (shaders, textures, colour, alpha), and put it on the display list; batchMesh does the
// rest. After a lost context every GpuResource restores itself and the stage raises
// "contextCreated".
//
// It walks the display list and gathers batches; the parts it draws with have their own homes: what
// a batch shares (Batch.h) and its draw call (BatchDraw.h), the shortcuts' rules (DrawingShortcuts.h),
// masks that become clips (MaskClips.h) and the stencil of the others (StencilMasks.h), target
// points in buffer pixels (TargetPixels.h), and the fill count (FillLog.h).
#include "platform/display/Matrix.h"
#include "platform/render/Batch.h"
#include "platform/render/BlendMode.h"
#include "platform/render/DrawingShortcuts.h"
#include "platform/render/StencilMasks.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace pf {

class DisplayObject;
class Mesh;
class Material;
class ShaderProgram;
class ConcreteTexture;
class FillLog;
class MaskClips;

class Painter {
public:
    // What a draw inherits from its parents.
    struct State {
        Matrix modelview;       // local space to target points
        double alpha = 1.0;
        Blend blend = Blend::Normal;
        bool clipped = false;
        Rectangle clip;         // in target points, when clipped
    };

    // Where drawing goes: the window's back buffer, or a render texture's framebuffer.
    struct Target {
        unsigned framebuffer = 0;
        int bufferWidth = 0, bufferHeight = 0;  // pixels of the whole buffer
        Rectangle viewport;                     // pixels, y measured from the top of the buffer
        double width = 0, height = 0;           // target size in points, mapped onto the viewport
        bool flipY = true;                      // the back buffer's rows run bottom-up
    };

    Painter();
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    // The painter of the running application, null while there is no graphics context.
    static Painter* current();
    static void setCurrent(Painter* painter);

    // What the window shows around the design space: an object drawn first over the whole buffer
    // (backdrop target) with its own placement, before root is drawn onto its viewport.
    struct Backdrop {
        DisplayObject* object = nullptr;
        Matrix modelview;
        Target target;
        // Drawn over the backdrop in the same target, in this order.
        struct Cover {
            DisplayObject* object;
            Matrix modelview;
        };
        std::vector<Cover> covers;
    };

    // One frame on the back buffer: clears it to the colour and draws root with the given target;
    // with a backdrop, draws that (and its covers) over the whole buffer first and clears only root's
    // viewport; then the overlay (in root's space) above it.
    void renderFrame(DisplayObject& root, const Target& target, uint32_t clearColor,
                     const Backdrop* backdrop = nullptr, DisplayObject* overlay = nullptr);
    // Draws one object onto the current target with a placement and alpha, as a render texture does.
    void drawObject(DisplayObject& object, const Matrix& modelview, double alpha);

    // Render targets nest (a render texture drawn while another is drawn).
    void pushTarget(const Target& target);
    void popTarget();
    const Target& target() const { return targets_.back(); }
    // Clears the current target's colour (premultiplied), or only its stencil.
    void clearTarget(uint32_t color, double alpha);
    void clearStencil();
    // Clears only the current target's viewport (colour and stencil).
    void clearViewport(uint32_t color);

    State& state() { return states_.back(); }
    void pushState();
    void popState();
    // Sets the state for a child: concatenates its placement, multiplies alpha, takes its blend mode.
    void setStateTo(const Matrix& transform, double alpha, Blend blend);
    // Clips what follows to a rectangle of the current local space (kept axis-aligned on the
    // target, as the bounds of the transformed rectangle). Returns false when nothing would show.
    bool clipTo(const Rectangle& localRect);

    // Masks: draws the mask into the stencil buffer, so that only where it covers will the maskee draw;
    // eraseMask takes it out again after the maskee. Both run inside the state pushed for the
    // maskee. An untextured quad kept upright (a plain rectangle) becomes a clip of that state
    // instead, which shows the same pixels without drawing the mask at all (see MaskClips.h and setPlainDrawing).
    void drawMask(DisplayObject& mask, DisplayObject& maskee);
    void eraseMask(DisplayObject& mask, DisplayObject& maskee);

    void batchMesh(const Mesh& mesh);
    // Sends the current batch to the GPU.
    void finishBatch();

    // Draw calls of the last finished frame (render-texture draws made since the frame before count
    // toward it), and of the frame being built.
    int drawCount() const { return lastFrameDraws_; }
    int drawCountSoFar() const { return draws_; }
    // Whether the last frame drew a material that changes every frame, so the next frame is due.
    bool lastFrameAnimated() const { return lastFrameAnimated_; }

    // While set, every mesh batched adds its covered pixels to the log (see FillLog.h); null stops.
    // renderFrame clears the log at its start, so it holds the last frame's fill.
    void setFillLog(FillLog* log) { fillLog_ = log; }

    // The renderer's shortcuts, all of which leave the pixels as they would be without them: a
    // mesh outside the target or its clip, or at alpha 0, is left out; a batch whose meshes all
    // cover what is under them is drawn unblended (the rules: DrawingShortcuts.h); a rectangular
    // mask is a clip (MaskClips.h).
    // Plain drawing turns them off: the reference that tests hold the shortcuts against.
    void setPlainDrawing(bool plain) { shortcuts_.setPlain(plain); }

    // The graphics context was lost: forget every GL name. restore: a new context is current.
    void forgetContext();
    void restoreContext();

private:
    void applyTarget();
    void drawMaskPass(DisplayObject& mask, DisplayObject& maskee, bool erase);
    Matrix maskPlacement(DisplayObject& mask) const;

    std::vector<State> states_;
    std::vector<Target> targets_;
    std::vector<BatchVertex> vertices_;
    std::vector<uint16_t> indices_;
    BatchKey key_;
    Material* keyMaterial_ = nullptr;
    bool batchOpen_ = false;
    // Whether every mesh of the open batch covers what is under it, so the batch is drawn unblended.
    bool batchOpaque_ = true;
    bool maskPass_ = false;
    StencilMasks stencil_;
    std::unique_ptr<MaskClips> maskClips_;
    bool softwareRasterizer_ = false;
    int draws_ = 0;
    int lastFrameDraws_ = 0;
    bool animated_ = false;
    bool lastFrameAnimated_ = false;
    FillLog* fillLog_ = nullptr;
    DrawingShortcuts shortcuts_;
};

}  // namespace pf
