#pragma once
// The board's input. Presses do not come through the display list's touch events: while the board is
// touchable this listens to the runtime's native press, move and release on the stage (from the moment
// the board reaches it), maps each window point into the design space through the display's viewport
// and hands it on. A press passes only while the board and the level screen both take input, no popup
// is shown, no control of the screen drawn over the board takes it (all asked of BoardHost) and the
// board holds pieces; moves and releases always pass, for the
// mode to ignore. Times are the runtime's millisecond clock at the event.
#include <functional>

#include "game/view/puzzle/parts/BoardMode.h"
#include "platform/display/Point.h"
#include "platform/display/Rectangle.h"

namespace pf {
class Event;
class Sprite;
class Stage;
}  // namespace pf

class BoardInput {
public:
    // What the board does with the events that pass.
    struct Receiver {
        std::function<bool()> holdsPieces{};
        std::function<void(const BoardPointer&)> press{};
        std::function<void(const BoardPointer&)> move{};
        std::function<void(const BoardPointer&)> release{};
    };

    BoardInput(pf::Sprite& board, Receiver receiver);
    ~BoardInput();

    // Listens to the stage while on (at once, or when the board reaches a stage), not at all while off.
    void listen(bool on);

    // A native event at a window point, with the window rectangle the design space is drawn into.
    void pressAt(double windowX, double windowY, const pf::Rectangle& viewport);
    void moveAt(double windowX, double windowY, const pf::Rectangle& viewport);
    void releaseAt(double windowX, double windowY, const pf::Rectangle& viewport);
    // Maps a window point into the design space through the viewport, truncating toward zero.
    BoardPointer toDesign(double windowX, double windowY, const pf::Rectangle& viewport) const;

    // The board reached a stage: listening starts there if it was asked for.
    void onAddedToStage();

private:
    void onNativePress(pf::Event& event);
    void onNativeMove(pf::Event& event);
    void onNativeRelease(pf::Event& event);

    pf::Sprite& board_;
    Receiver receiver_;
    bool wantsPresses_ = false;
    pf::Stage* listeningStage_ = nullptr;
};
