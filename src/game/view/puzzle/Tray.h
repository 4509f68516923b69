#pragma once
// The piece tray: a strip along the bottom of the screen that holds loose pieces of the free-drag mode in
// one scrolling row, each on a slot of its own and drawn at 0.8 of the board scale. The tray spread fills
// it, the player lifts pieces out and drops single pieces back, the magnet takes pieces out and the edges
// filter sets pieces aside. The order of the scroll container's children is the pieces' left-to-right
// order; the end marker (an invisible quad past the last slot) sets how far the row scrolls and takes no
// slot. The board makes one tray, its lowest layer, and keeps it for the run; it is shown on tray levels.
//
// TrayGeometry holds the slot arithmetic, so the slots, the end marker and the insertion rule are checked
// without a display.
#include <memory>
#include <vector>

#include "platform/display/Sprite.h"

class PuzzlePiece;
namespace pf {
class Quad;
class Scale9Image;
class ScrollContainer;
}  // namespace pf

struct TrayGeometry {
    static constexpr double piecePadding = 7;    // above and below the slots; with 150 more before the first
    static constexpr double pieceSpacing = 10;   // between two slots
    static constexpr double pieceScale = 1.5;    // a slot's width in cell widths at the tray scale
    static constexpr double pieceTrayScale = 0.8;  // a tray piece's scale against the board scale
    static constexpr double firstSlotInset = 150;
    static constexpr double endMarkerGap = 200;

    double cellWidth = 0;  // one cell at the board scale

    double slotWidth() const { return cellWidth * pieceScale * pieceTrayScale; }
    double pitch() const { return slotWidth() + pieceSpacing; }
    double height() const { return slotWidth() + 2 * piecePadding; }
    double slotCentreX(int k) const { return k * pitch() + slotWidth() / 2 + piecePadding + firstSlotInset; }
    double slotCentreY() const { return height() / 2; }
    double endMarkerX(int pieceCount) const { return pieceCount * pitch() + slotWidth() + endMarkerGap; }

    // Where a piece at content x goes among children whose x are given in child order (the end marker
    // counts as a child): after the first child i with child i's x < x <= child i+1's x, else first.
    static int insertionIndex(const std::vector<double>& childXs, double x);
};

class Tray : public pf::Sprite {
public:
    static constexpr double SLIDE_SECONDS = 1;
    static constexpr double ARRANGE_SECONDS = 0.4;

    Tray();
    ~Tray() override;

    std::shared_ptr<pf::ScrollContainer> container;
    std::shared_ptr<pf::Scale9Image> bg;
    std::shared_ptr<pf::Quad> rightPadQuad;
    double originalPieceScale = 1;
    double currentTrayPieceScale = TrayGeometry::pieceTrayScale;
    double currentHeight = 0;
    double currentWidth = 0;

    TrayGeometry geometry() const { return geometry_; }

    // Opens the tray for the puzzle at hand: its board scale, its cell width at that scale and the x of
    // the board's centre. The tray slides up from below the screen.
    struct Opening {
        double boardScale = 1;
        double cellWidth = 0;
        double centerX = 360;
    };
    void initTray(const Opening& opening);
    void trayOut();
    void trayIn();

    // Puts a piece into the tray: at once to the front, or at the slot under where it stands now.
    void pushPiece(const std::shared_ptr<PuzzlePiece>& piece, bool instant);
    // Lets a piece go back to the board scale, at its screen position; it stays in the container until
    // its new owner moves it.
    void pickUp(const std::shared_ptr<PuzzlePiece>& piece, bool instant = false);
    // Lays the pieces on their slots, then the end marker past them.
    void arrangePieces(bool instant);
    // Moves the end marker to the front of the child list.
    void readdQuad();
    // Takes a piece out of the container without putting it anywhere (the edges filter's put-aside).
    void removePiece(const PuzzlePiece& piece);

    // Whether the piece lies in the tray's row.
    bool holds(const PuzzlePiece& piece) const;
    // The pieces in left-to-right order.
    std::vector<std::shared_ptr<PuzzlePiece>> pieces() const;
    // The topmost tray piece whose centre lies within reach of the stage point, in the content's points.
    std::shared_ptr<PuzzlePiece> pieceUnder(double stageX, double stageY, int reach) const;
    // Whether the stage point lies in the tray area (below its top edge).
    bool inTrayArea(double stageY) const { return stageY > y(); }
    // Whether the player can touch and scroll the row.
    void setTakesTouches(bool on);
    void stopScrolling();

private:
    TrayGeometry geometry_;
};
