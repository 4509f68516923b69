#pragma once
// A container that can draw the bottom of its child list from a picture kept in a render texture:
// while a few children on top move every frame (a dragged cluster over a board of still pieces), the
// many still ones under them cost one textured quad instead of their own triangles.
//
// The rule. While caching is on, the cached run is the children from the first one up to, not
// including, the first child that isCached() refuses; the rest are drawn directly on top, in order.
// A run of no child or of every child is not cached (nothing moves over it), and the texture goes.
// The run is drawn once into a render texture of the current target's size, in the same placement,
// alpha, blend mode and clip the container draws with, and that picture is put back pixel for pixel.
// The picture is kept while every one of these stays as it was when it was drawn, and drawn again
// otherwise:
//   - no redraw request came up from a child of the run or from anything inside it (a move, an alpha, a
//     texture, an added or removed grandchild; DisplayObject::setRequiresRedraw);
//   - the run is the same objects in the same order (an added, removed or reordered child, or one
//     that isCached now answers otherwise for, changes it);
//   - the target (framebuffer, viewport, size in points and pixels) and the container's drawing state
//     (placement on the target, alpha, blend mode, clip) are the same;
//   - no redraw was asked everywhere (a material, a render texture's pixels, a mask) and no graphics
//     context was lost since.
// The run is drawn directly instead when the picture could not match: a blend mode other than normal
// in the run or in the container's state, a mask or a material that changes every frame in the run, a
// non-premultiplied material, a viewport of fractional or uneven pixels, or a target over the render
// texture's size limit. A child whose drawing follows state of its own must call setRequiresRedraw when
// that state changes, as anywhere on the display list.
//
// Using it: subclass, say which children may be cached (isCached, called for the children every frame
// while caching is on; keep it cheap), and override renderRange when the
// children are drawn by a rule of their own (it draws both the cached run and the rest). Turn caching
// on while the still part stays still; turning it off lets the texture go.
#include "platform/display/Sprite.h"

#include <memory>
#include <vector>

namespace pf {

class Image;
class RenderTexture;

class CachedSprite : public Sprite {
public:
    CachedSprite();
    ~CachedSprite() override;

    bool caching() const { return caching_; }
    void setCaching(bool on);
    // Forgets the picture; the next frame draws the run again.
    void invalidateCache() { valid_ = false; }

    // What the last frame did: whether it put a kept picture back (drawn then or earlier), and how
    // often the run has been drawn into the texture. For tests and benchmarks.
    bool lastFrameUsedCache() const { return lastFrameUsedCache_; }
    int cacheRenders() const { return cacheRenders_; }

    void render(Painter& painter) override;
    void dispose() override;

protected:
    virtual bool isCached(const DisplayObject& child) const = 0;
    // Draws the children from begin to end (exclusive), as the container would.
    virtual void renderRange(Painter& painter, size_t begin, size_t end);
    void childRequiresRedraw(DisplayObject& child) override;

private:
    struct Key;
    void renderChildren(Painter& painter);
    // The length of the cached run, and whether the picture of that run could match direct drawing.
    size_t cachedRun() const;
    bool drawsAlike(const Painter& painter, size_t run) const;
    bool rebuild(Painter& painter, size_t run);
    void releaseTexture();

    bool caching_ = false;
    bool valid_ = false;
    bool lastFrameUsedCache_ = false;
    int cacheRenders_ = 0;
    std::unique_ptr<Key> key_;
    std::vector<const DisplayObject*> run_;
    std::shared_ptr<RenderTexture> texture_;
    std::shared_ptr<Image> picture_;
};

}  // namespace pf
