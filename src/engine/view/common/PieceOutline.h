#pragma once
// The geometry of a jigsaw piece's outline: how each of its four sides (straight, tab or blank) becomes
// a run of straight segments and Bezier curves in the piece's local frame. Pure arithmetic, owned by
// nobody: the piece's fill, its highlight strokes and its vector shadow trace their sides through it.
#include <array>
#include <vector>

class PieceOutline {
public:
    static constexpr int SIDE_TOP = 0;
    static constexpr int SIDE_RIGHT = 1;
    static constexpr int SIDE_BOTTOM = 2;
    static constexpr int SIDE_LEFT = 3;

    static constexpr int TYPE_STRAIGHT = 0;
    static constexpr int TYPE_MALE = 1;
    static constexpr int TYPE_FEMALE = 2;

    struct Point {
        double x = 0;
        double y = 0;
        bool operator==(const Point&) const = default;
    };

    // One step of a side's trace, continuing from where the previous step ended.
    struct Segment {
        enum Kind { Line, Quadratic, Cubic };
        Kind kind = Line;
        // Line: p[0] is the end. Quadratic: p[0] control, p[1] end. Cubic: p[0], p[1] controls, p[2] end.
        std::array<Point, 3> p{};
        double tolerance = 0;  // how finely the drawer cuts the curve; 0 for lines
        Point end() const { return kind == Line ? p[0] : kind == Quadratic ? p[1] : p[2]; }
    };

    // Receives a trace; the piece adapts it to the display list's path drawer.
    class Sink {
    public:
        virtual ~Sink() = default;
        virtual void lineTo(double x, double y) = 0;
        virtual void quadraticTo(double cx, double cy, double x, double y, double tolerance) = 0;
        virtual void cubicTo(double c1x, double c1y, double c2x, double c2y, double x, double y,
                             double tolerance) = 0;
    };

    // Where a side's trace begins and ends (clockwise), for a cell of w by h.
    static Point startCorner(int sideId, double w, double h);
    static Point endCorner(int sideId, double w, double h);

    // The 13 points of a tab (TYPE_MALE) or a blank (TYPE_FEMALE) on one side, in local coordinates.
    static std::array<Point, 13> connectorPoints(int sideId, int typeId, double w, double h);

    // The steps that trace one side from its start corner to its end corner: one line for a straight
    // side, five curves (quadratic, cubic, cubic head, cubic, quadratic) for a tab or a blank.
    static std::vector<Segment> sideSegments(int sideId, int typeId, double w, double h);

    // Traces a side into a sink (the pen must already stand on the side's start corner).
    static void traceSide(Sink& sink, int sideId, int typeId, double w, double h);

    // The own side that faces screen side sideId when the piece is turned givenRotation quarter turns
    // clockwise.
    static int shiftSideByGivenRotation(int sideId, int givenRotation);

    // The fractions of the tab table: across (tab) and along, for points 0 to 12.
    static double tabAcross(int point);
    static double along(int point);
};
