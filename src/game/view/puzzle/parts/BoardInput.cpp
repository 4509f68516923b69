/*
 * Attaches to the stage's native pointer events, turns window points into design-space points with
 * a time stamp, and passes them to the receiver's callbacks. listen records whether events are
 * wanted and attaches if a stage exists; otherwise onAddedToStage completes the request later.
 * Presses run through a chain of checks first, while moves and releases go straight on.
 */
#include "game/view/puzzle/parts/BoardInput.h"

#include "engine/utils/Tools.h"
#include "game/view/puzzle/BoardGeometry.h"
#include "game/view/puzzle/BoardHost.h"
#include "platform/display/NativeMouseEvent.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Clock.h"

BoardInput::BoardInput(pf::Sprite& board, Receiver receiver) : board_(board), receiver_(std::move(receiver)) {}

// The stage was given a raw pointer to this object, so the listeners must be gone before it is
// destroyed.
BoardInput::~BoardInput() { listen(false); }

void BoardInput::listen(bool on) {
    wantsPresses_ = on;
    if (!on) {
        if (listeningStage_) {
            listeningStage_->removeEventListener(pf::NativeMouseEvent::PRESS, this, &BoardInput::onNativePress);
            listeningStage_->removeEventListener(pf::NativeMouseEvent::MOVE, this, &BoardInput::onNativeMove);
            listeningStage_->removeEventListener(pf::NativeMouseEvent::RELEASE, this, &BoardInput::onNativeRelease);
            listeningStage_ = nullptr;
        }
        return;
    }
    // Made before the level screen is on the stage: the board calls onAddedToStage when it gets there.
    pf::Stage* st = board_.stage();
    // Returning when already attached to this stage keeps a repeated call from registering the
    // handlers twice.
    if (!st || listeningStage_ == st) return;
    // Detaches from a former stage, which also clears the request flag, hence setting it again on
    // the next line.
    listen(false);
    wantsPresses_ = true;
    listeningStage_ = st;
    st->addEventListener(pf::NativeMouseEvent::PRESS, this, &BoardInput::onNativePress);
    st->addEventListener(pf::NativeMouseEvent::MOVE, this, &BoardInput::onNativeMove);
    st->addEventListener(pf::NativeMouseEvent::RELEASE, this, &BoardInput::onNativeRelease);
}

void BoardInput::onAddedToStage() {
    if (wantsPresses_) listen(true);
}

BoardPointer BoardInput::toDesign(double windowX, double windowY, const pf::Rectangle& viewport) const {
    // The stage listened to takes precedence over the board's current one; with neither, the
    // design size from Tools stands in, so points can still be mapped.
    const pf::Stage* st = listeningStage_ ? listeningStage_ : board_.stage();
    const double w = st ? st->stageWidth() : Tools::SCREEN_WIDTH;
    const double h = st ? st->stageHeight() : Tools::SCREEN_HEIGHT;
    const auto p = BoardGeometry::nativeToDesign(windowX, windowY, viewport.x, viewport.y, viewport.width,
                                                 viewport.height, w, h);
    return {.x = p.x, .y = p.y, .ms = double(pf::getTimer())};
}

void BoardInput::pressAt(double windowX, double windowY, const pf::Rectangle& viewport) {
    BoardHost& host = BoardHost::current();
    if (!board_.touchable() || !host.levelTouchable()) return;
    if (host.isPopupShown()) return;
    if (!receiver_.holdsPieces()) return;
    // Mapped only now because the control check below takes design points, not window points.
    const BoardPointer at = toDesign(windowX, windowY, viewport);
    if (host.controlTakesPressAt(at.x, at.y)) return;
    receiver_.press(at);
}

// Not gated like a press, so a drag under way when a popup opens still gets its moves and its
// release.
void BoardInput::moveAt(double windowX, double windowY, const pf::Rectangle& viewport) {
    receiver_.move(toDesign(windowX, windowY, viewport));
}

void BoardInput::releaseAt(double windowX, double windowY, const pf::Rectangle& viewport) {
    receiver_.release(toDesign(windowX, windowY, viewport));
}

// An event that is not a native mouse event yields null here and is ignored.
void BoardInput::onNativePress(pf::Event& event) {
    if (auto* e = pf::NativeMouseEvent::from(event)) pressAt(e->windowX(), e->windowY(), e->viewport());
}

void BoardInput::onNativeMove(pf::Event& event) {
    if (auto* e = pf::NativeMouseEvent::from(event)) moveAt(e->windowX(), e->windowY(), e->viewport());
}

void BoardInput::onNativeRelease(pf::Event& event) {
    if (auto* e = pf::NativeMouseEvent::from(event)) releaseAt(e->windowX(), e->windowY(), e->viewport());
}
