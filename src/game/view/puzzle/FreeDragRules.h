#pragma once
// The rules of free-drag input that decide by numbers alone: how far from a piece's centre a press still
// takes it, when a press in the tray comes too soon after a release, what a small move of a touched tray
// piece means, when a press has strayed too far to be a tap, and when a release turns the cluster a
// quarter turn instead of dropping it. Times are the runtime's milliseconds and distances design points;
// the board's free-drag mode reads them here and nowhere else.
#include <cmath>
#include <cstdint>

namespace FreeDragRules {

// The margin that a press on the board without the tray adds to half a cell.
constexpr int kExtraPieceHitArea = 5;
// A press in the tray area this soon after the last release is ignored.
constexpr int64_t kTrayGuardMs = 250;
// A touched tray piece is lifted out by a move of more than this many points up or down...
constexpr double kTrayLiftDistance = 2;
// ...and let go to the tray's scrolling by one of more than this across.
constexpr double kTrayScrollDistance = 3;
// Farther than this from the press, the gesture can no longer turn the cluster.
constexpr double kTapTurnStray = 7;
// A release this soon after the press can turn the cluster...
constexpr int64_t kTapTurnMs = 180;
// ...unless the last join is this recent and the cluster holds more than one piece.
constexpr int64_t kTapTurnAfterJoinMs = 500;

// Half a cell at the board scale, the reach of every hit test; without the tray the board adds its margin.
inline int hitReach(double cellWidth, bool trayShown) {
    const int h = int(std::trunc(cellWidth / 2));
    return trayShown ? h : h + kExtraPieceHitArea;
}

// Whether a piece centred at (cx, cy) lies within reach of the point on both axes, bounds included.
inline bool withinReach(double x, double y, double cx, double cy, int reach) {
    return std::abs(x - cx) <= reach && std::abs(y - cy) <= reach;
}

inline bool trayPressTooSoon(int64_t now, int64_t lastRelease) { return now - lastRelease < kTrayGuardMs; }

// What a move of (dx, dy) from the press means for a tray piece that is only touched; the vertical test
// comes first.
enum class TrayTouch { Hold, Lift, LetGo };
inline TrayTouch trayTouchMove(double dx, double dy) {
    if (std::abs(dy) > kTrayLiftDistance) return TrayTouch::Lift;
    if (std::abs(dx) > kTrayScrollDistance) return TrayTouch::LetGo;
    return TrayTouch::Hold;
}

inline bool strayedFromTap(double pressX, double pressY, double x, double y) {
    return std::hypot(x - pressX, y - pressY) > kTapTurnStray;
}

// What a release knows when it decides between a turn and a drop.
struct Release {
    bool allowRotation = false;  // the gesture never strayed more than 7 points
    bool rotationOn = false;     // the level turns pieces
    int64_t now = 0;
    int64_t pressedAt = 0;       // 0 for a piece lifted out of the tray, which never turns
    int64_t lastJoinAt = 0;
    int clusterSize = 1;
};

inline bool releaseTurns(const Release& r) {
    if (!r.allowRotation || !r.rotationOn || r.pressedAt <= 0) return false;
    if (r.now - r.pressedAt >= kTapTurnMs) return false;
    return r.now - r.lastJoinAt > kTapTurnAfterJoinMs || r.clusterSize == 1;
}

}  // namespace FreeDragRules
