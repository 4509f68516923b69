/*
 * Splits the child list into rows of shadow-casting pieces and single other children. renderRange
 * draws a row in two passes, shadows then pieces, and passes everything else to renderChild;
 * isCached picks the pieces that may go into the kept picture.
 */
#include "game/view/puzzle/PieceCanvas.h"

#include "engine/view/common/PuzzlePieceBase.h"
#include "platform/render/Painter.h"

#include <algorithm>

namespace {

// Answers null for a child that ends a row: one that is invisible, masked, not a piece or without
// a shadow.
PuzzlePieceBase* shadowCaster(pf::DisplayObject& child) {
    if (!child.hasVisibleArea() || child.mask()) return nullptr;
    auto* piece = dynamic_cast<PuzzlePieceBase*>(&child);
    return piece && piece->castsShadow() ? piece : nullptr;
}

}  // namespace

bool PieceCanvas::isCached(const pf::DisplayObject& child) const {
    auto* piece = dynamic_cast<const PuzzlePieceBase*>(&child);
    return piece && !piece->castsShadow();
}

void PieceCanvas::renderRange(pf::Painter& painter, size_t begin, size_t stop) {
    // Indexed, as the container's own drawing is, since a child's drawing may change the list.
    size_t i = begin;
    while (i < std::min(stop, children().size())) {
        const size_t last = std::min(stop, children().size());
        size_t end = i;
        while (end < last && shadowCaster(*children()[end])) ++end;
        // A row of one gains nothing from two passes. When the child at i casts no shadow, end
        // equals i, and i + 1 keeps the loop moving.
        if (end - i < 2) {
            renderChild(painter, *children()[i]);
            i = std::max(end, i + 1);
            continue;
        }
        for (size_t k = i; k < end; ++k) {
            auto& piece = static_cast<PuzzlePieceBase&>(*children()[k]);
            painter.pushState();
            // renderShadow is called directly here, not through renderChild, so the piece's
            // matrix, alpha and blend mode must be set by hand.
            painter.setStateTo(piece.transformationMatrix(), piece.alpha(), piece.blend());
            piece.renderShadow(painter);
            painter.popState();
        }
        // Drawing a child may change the list, so the size and the type are checked again at each
        // step.
        for (size_t k = i; k < end && k < children().size(); ++k) {
            auto* piece = dynamic_cast<PuzzlePieceBase*>(children()[k].get());
            if (!piece) {
                renderChild(painter, *children()[k]);
                continue;
            }
            // The flag holds only for this call, so the piece draws its own shadow again when it
            // is next drawn outside a row.
            piece->setShadowDrawnApart(true);
            renderChild(painter, *piece);
            piece->setShadowDrawnApart(false);
        }
        i = end;
    }
}
