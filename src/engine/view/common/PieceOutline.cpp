/*
 * Turns one side of a w by h cell into drawable steps. Two tables give 13 points as fractions of
 * the cell, connectorPoints places them on the requested side, sideSegments groups them into five
 * curves, and traceSide replays the steps into a sink. Nothing is kept between calls, and sides
 * run clockwise, so each one ends on the corner where the next begins.
 */
#include "engine/view/common/PieceOutline.h"

namespace {

// The tab's reach before the common trim that sets the depth of every tab.
constexpr double kTabBase[12] = {0.92, 1.00, 1.08, 1.15, 1.25, 1.40, 1.40, 1.25, 1.15, 1.08, 1.00, 0.92};
constexpr double kTabTrim = 0.05;
// Points i and 11 - i mirror each other: their reach is equal and their positions along the side
// add up to 1 (0.30 and 0.70 at 0 and 11). Change both of a pair, or the tab turns lopsided. Point
// 12 is the end corner.
constexpr double kAlong[13] = {0.30, 0.37, 0.44, 0.34, 0.35, 0.38, 0.62, 0.65, 0.66, 0.56, 0.63, 0.70, 1.0};

constexpr double kShoulderTolerance = 0.6;
constexpr double kHeadTolerance = 0.4;

}  // namespace

double PieceOutline::tabAcross(int point) {
    if (point < 0 || point > 12) return 1.0;
    return point == 12 ? 1.0 : kTabBase[point] - kTabTrim;
}

double PieceOutline::along(int point) {
    if (point < 0 || point > 12) return 0.0;
    return kAlong[point];
}

PieceOutline::Point PieceOutline::startCorner(int sideId, double w, double h) {
    switch (sideId) {
        case SIDE_RIGHT: return {w, 0};
        case SIDE_BOTTOM: return {w, h};
        case SIDE_LEFT: return {0, h};
        default: return {0, 0};
    }
}

PieceOutline::Point PieceOutline::endCorner(int sideId, double w, double h) {
    return startCorner((sideId + 1) % 4, w, h);
}

std::array<PieceOutline::Point, 13> PieceOutline::connectorPoints(int sideId, int typeId, double w, double h) {
    std::array<Point, 13> pts{};
    for (int i = 0; i < 13; ++i) {
        const double tab = tabAcross(i);
        // Across 1 is the cell's edge. At point 5 a tab has 1.40 - 0.05 = 1.35, so on the top side
        // y = -0.35h, outside the cell; a blank mirrors that to 0.65, so y = 0.35h, inside it.
        const double across = typeId == TYPE_FEMALE ? 2.0 - tab : tab;
        const double a = kAlong[i];
        switch (sideId) {
            case SIDE_TOP: pts[i] = {a * w, (1 - across) * h}; break;
            case SIDE_RIGHT: pts[i] = {across * w, a * h}; break;
            case SIDE_BOTTOM: pts[i] = {(1 - a) * w, across * h}; break;
            default: pts[i] = {(1 - across) * w, (1 - a) * h}; break;
        }
    }
    return pts;
}

std::vector<PieceOutline::Segment> PieceOutline::sideSegments(int sideId, int typeId, double w, double h) {
    std::vector<Segment> out;
    if (typeId != TYPE_MALE && typeId != TYPE_FEMALE) {
        Segment line;
        line.p[0] = endCorner(sideId, w, h);
        out.push_back(line);
        return out;
    }
    const auto P = connectorPoints(sideId, typeId, w, h);
    auto quad = [&](int c, int e) {
        Segment s;
        s.kind = Segment::Quadratic;
        s.p = {P[c], P[e], Point{}};
        s.tolerance = kShoulderTolerance;
        out.push_back(s);
    };
    auto cubic = [&](int c1, int c2, int e, double tol) {
        Segment s;
        s.kind = Segment::Cubic;
        s.p = {P[c1], P[c2], P[e]};
        s.tolerance = tol;
        out.push_back(s);
    };
    // Each curve starts where the previous one ended (points 1, 4, 7 and 10), so the order is
    // fixed.
    quad(0, 1);
    cubic(2, 3, 4, kShoulderTolerance);
    cubic(5, 6, 7, kHeadTolerance);
    cubic(8, 9, 10, kShoulderTolerance);
    quad(11, 12);
    return out;
}

void PieceOutline::traceSide(Sink& sink, int sideId, int typeId, double w, double h) {
    for (const Segment& s : sideSegments(sideId, typeId, w, h)) {
        switch (s.kind) {
            case Segment::Line: sink.lineTo(s.p[0].x, s.p[0].y); break;
            case Segment::Quadratic: sink.quadraticTo(s.p[0].x, s.p[0].y, s.p[1].x, s.p[1].y, s.tolerance); break;
            case Segment::Cubic:
                sink.cubicTo(s.p[0].x, s.p[0].y, s.p[1].x, s.p[1].y, s.p[2].x, s.p[2].y, s.tolerance);
                break;
        }
    }
}

int PieceOutline::shiftSideByGivenRotation(int sideId, int givenRotation) {
    if (givenRotation == 0) return sideId;
    // Side 0 with one turn gives -1, which wraps to 3. A single wrap is enough only while both
    // arguments are within 0 to 3.
    int side = sideId - givenRotation;
    if (side < 0) side += 4;
    return side;
}
