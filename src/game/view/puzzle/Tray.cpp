/*
 * Keeps loose pieces as children of a scroll container and turns their child order into slot
 * positions. pushPiece converts a piece's position into content space, picks a child index from
 * its x and lets arrangePieces lay out the row; pickUp and removePiece are the ways out, and
 * neither closes the gap until arrangePieces runs again. initTray has to come first, because the
 * slot sizes and the tray scale derive from the cell width and board scale it stores.
 */
#include "game/view/puzzle/Tray.h"

#include "engine/model/GameAssets.h"
#include "engine/utils/Tools.h"
#include "game/view/puzzle/FreeDragRules.h"
#include "game/view/puzzle/PuzzlePiece.h"
#include "platform/anim/Juggler.h"
#include "platform/display/Quad.h"
#include "platform/ui/Scale9Image.h"
#include "platform/ui/ScrollContainer.h"

// Only neighbouring pairs are tested, so an x left of the first child or right of the last gives
// 0, as does a list of fewer than two. With children at 217, 347 and 580, an x of 300 lies between
// the first two and gives 1, while 600 gives 0.
int TrayGeometry::insertionIndex(const std::vector<double>& childXs, double x) {
    for (size_t i = 0; i + 1 < childXs.size(); ++i)
        if (childXs[i] < x && x <= childXs[i + 1]) return int(i) + 1;
    return 0;
}

namespace {

constexpr uint32_t kBackgroundTint = 0x3A2920;

// An axis already at its target gets no tween, so a piece that is in place costs the juggler
// nothing.
void tweenTo(const std::shared_ptr<pf::DisplayObject>& o, double x, double y) {
    pf::TweenOptions opts;
    opts.transition = "easeOut";
    auto& juggler = pf::Juggler::main();
    if (o->x() != x) juggler.tween(o, Tray::ARRANGE_SECONDS, opts)->moveToX(x);
    if (o->y() != y) juggler.tween(o, Tray::ARRANGE_SECONDS, opts)->moveToY(y);
}

}  // namespace

Tray::Tray() {
    bg = GameAssets::scale9Image("bg_color", pf::Rectangle(36, 36, 2, 2));
    bg->setColor(kBackgroundTint);
    bg->setAlpha(0.7);
    bg->setWidth(Tools::SCREEN_WIDTH + 2);
    addChild(bg);

    container = std::make_shared<pf::ScrollContainer>();
    container->setSize(200, 500);
    container->scrollBarDisplayMode = "none";
    container->verticalScrollPolicy = "none";
    container->mouseWheelScrollStep = 250;
    container->mouseWheelScrollDuration = 0.6;
    // The row runs sideways and vertical scrolling is off, so the ordinary wheel has to drive the
    // horizontal axis.
    container->verticalMouseWheelScrollDirection = "horizontal";
    container->setClipContent(false);
    container->setDecelerationRate(0.996);
    container->setThrowEase("easeOutSine");
    container->setThrowDuration(-1);
    container->setPageThrowDuration(0.5);
    addChild(container);

    // Fully transparent, it is there only to stretch the content beyond the last piece.
    rightPadQuad = std::make_shared<pf::Quad>(10, 10, 0xFFFFFF);
    rightPadQuad->setAlpha(0);
    container->addChild(rightPadQuad);
}

Tray::~Tray() {
    auto& juggler = pf::Juggler::main();
    juggler.removeTweens(this);
}

void Tray::initTray(const Opening& o) {
    originalPieceScale = o.boardScale;
    currentTrayPieceScale = originalPieceScale * TrayGeometry::pieceTrayScale;
    geometry_.cellWidth = o.cellWidth;
    // Needs the cell width set just above: a cell of 100 gives a slot of 120 and a height of 134.
    currentHeight = geometry_.height();
    currentWidth = Tools::SCREEN_WIDTH;
    container->paddingLeft = container->paddingRight = container->paddingTop = container->paddingBottom = 0;
    container->setSize(currentWidth, currentHeight);
    bg->setHeight(currentHeight + 1);
    // A slide still running from trayIn would pull the tray down again and hide it on completion,
    // so it goes before the new start position is set.
    pf::Juggler::main().removeTweens(this);
    setY(Tools::SCREEN_HEIGHT + currentHeight);
    trayOut();
    setX(o.centerX - currentWidth / 2);
    // With the width equal to the screen's this is -1, and the background is 2 wider than the
    // screen, so it overlaps both sides by 1.
    bg->setX(-(Tools::SCREEN_WIDTH - currentWidth) / 2 - 1);
    setVisible(true);
}

// Slides up until the strip's bottom meets the screen's. The tray must already be owned by a
// shared_ptr, so this cannot run from the constructor.
void Tray::trayOut() {
    pf::Juggler::main().tween(std::static_pointer_cast<Tray>(shared_from_this()), SLIDE_SECONDS)
        ->moveToY(Tools::SCREEN_HEIGHT - currentHeight);
}

void Tray::trayIn() {
    auto self = std::static_pointer_cast<Tray>(shared_from_this());
    pf::TweenOptions o;
    std::weak_ptr<Tray> weak = self;
    // The callback holds the tray weakly and does nothing if it is gone by then.
    o.onComplete = [weak] {
        if (auto t = weak.lock()) t->setVisible(false);
    };
    pf::Juggler::main().tween(self, SLIDE_SECONDS, o)->moveToY(Tools::SCREEN_HEIGHT + currentHeight);
}

void Tray::pushPiece(const std::shared_ptr<PuzzlePiece>& piece, bool instant) {
    if (!piece) return;
    piece->inTray = true;
    double targetX = 0;
    if (!instant) {
        const pf::DisplayObjectContainer* from = piece->parent();
        // A piece without a parent is taken to stand in screen coordinates already.
        const pf::Point screen = from ? from->localToGlobal({piece->x(), piece->y()}) : pf::Point{piece->x(), piece->y()};
        const pf::Point inContent = container->globalToContent(screen);
        targetX = inContent.x;
        piece->setY(inContent.y);
    }
    // The piece itself is left out, so the index fits the child list as it is once the piece has
    // been removed below.
    std::vector<double> xs;
    for (int i = 0; i < container->numChildren(); ++i) {
        const auto child = container->getChildAt(i);
        if (child != piece) xs.push_back(child->x());
    }
    // An instant push searches with x 0, left of the slots, and so lands at the front; a series of
    // them ends up in reverse order.
    const int index = TrayGeometry::insertionIndex(xs, targetX);
    piece->setX(targetX);
    auto& juggler = pf::Juggler::main();
    // Must precede the scale tween and arrangePieces, since it would cancel their new tweens too.
    juggler.removeTweens(piece);
    if (instant) {
        piece->setScale(currentTrayPieceScale);
    } else {
        pf::TweenOptions o;
        o.transition = "easeOut";
        juggler.tween(piece, ARRANGE_SECONDS, o)->scaleTo(currentTrayPieceScale);
    }
    if (piece->parent() == container->content().get()) container->removeChild(piece);
    container->addChildAt(piece, index);
    arrangePieces(instant);
}

void Tray::pickUp(const std::shared_ptr<PuzzlePiece>& piece, bool instant) {
    if (!piece) return;
    if (instant) {
        piece->setScale(originalPieceScale);
        return;
    }
    // The piece is still a child of the content here but now carries screen coordinates, so the
    // caller has to move it to a layer in that space. The instant path leaves the position in
    // content points.
    const pf::Point screen = container->contentToGlobal({piece->x(), piece->y()});
    piece->setPosition(screen.x, screen.y);
    pf::TweenOptions o;
    o.transition = "easeOut";
    pf::Juggler::main().tween(piece, ARRANGE_SECONDS, o)->scaleTo(originalPieceScale);
}

// k counts pieces only, so the end marker may sit anywhere in the child list without leaving an
// empty slot. With a cell of 100 the pitch is 130: two pieces centre at 217 and 347, and the
// marker goes to 580.
void Tray::arrangePieces(bool instant) {
    int k = 0;
    for (int i = 0; i < container->numChildren(); ++i) {
        const auto child = container->getChildAt(i);
        if (child == rightPadQuad) continue;
        const double x = geometry_.slotCentreX(k);
        const double y = geometry_.slotCentreY();
        if (instant) {
            child->setPosition(x, y);
        } else {
            tweenTo(child, x, y);
        }
        ++k;
    }
    const double endX = geometry_.endMarkerX(k);
    if (instant) {
        rightPadQuad->setX(endX);
    } else if (rightPadQuad->x() != endX) {
        pf::TweenOptions o;
        o.transition = "easeOut";
        pf::Juggler::main().tween(rightPadQuad, ARRANGE_SECONDS, o)->moveToX(endX);
    }
}

void Tray::readdQuad() { container->setChildIndex(rightPadQuad, 0); }

bool Tray::holds(const PuzzlePiece& piece) const { return piece.parent() == container->content().get(); }

void Tray::removePiece(const PuzzlePiece& piece) {
    // Guards the index lookup against a piece that lives in another container.
    if (!holds(piece)) return;
    const int i = container->getChildIndex(&piece);
    if (i >= 0) container->removeChildAt(i);
}

std::vector<std::shared_ptr<PuzzlePiece>> Tray::pieces() const {
    std::vector<std::shared_ptr<PuzzlePiece>> list;
    for (int i = 0; i < container->numChildren(); ++i)
        if (auto p = std::dynamic_pointer_cast<PuzzlePiece>(container->getChildAt(i))) list.push_back(p);
    return list;
}

std::shared_ptr<PuzzlePiece> Tray::pieceUnder(double stageX, double stageY, int reach) const {
    const pf::Point at = container->globalToContent({stageX, stageY});
    // Later children are drawn on top, so the search runs backwards. Comparing in content points
    // accounts for how far the row is scrolled.
    for (int i = container->numChildren() - 1; i >= 0; --i) {
        auto p = std::dynamic_pointer_cast<PuzzlePiece>(container->getChildAt(i));
        if (p && p->visible() && p->alpha() > 0 && FreeDragRules::withinReach(at.x, at.y, p->x(), p->y(), reach)) return p;
    }
    return nullptr;
}

void Tray::setTakesTouches(bool on) { container->setTouchable(on); }

void Tray::stopScrolling() { container->stopScrolling(); }
