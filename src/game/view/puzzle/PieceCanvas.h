#pragma once
// The board's layer of pieces. It draws its children in their order, as any container does, with one
// rule of its own: a row of neighbouring children that are pieces casting a shadow (a lifted cluster,
// which its pick-up brings together on top, its inner pieces included) is drawn as a shadow layer under the row: every shadow of
// the row first, then every piece of the row without its shadow. The row's shadows (atlas images) and
// its fills (the piece texture) then each go to the GPU in one batch, whatever the cluster's size,
// where drawing piece by piece would switch texture twice per piece. A shadow that reaches over
// another piece of the same row lies under that piece, as it does for a cluster lifted as one.
// A child with a mask is drawn on its own, outside any row.
//
// With caching on (the free-drag board, where a dragged cluster moves over many still pieces) the still
// pieces under the lifted ones are drawn from a kept picture (pf::CachedSprite has the rule): a still
// piece is one that casts no shadow, so no shadow row ever reaches into the picture.
#include "platform/display/CachedSprite.h"

class PieceCanvas : public pf::CachedSprite {
protected:
    bool isCached(const pf::DisplayObject& child) const override;
    void renderRange(pf::Painter& painter, size_t begin, size_t end) override;
};
