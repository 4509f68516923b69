#pragma once
// A point or a vector in some display object's coordinate space. Plain value type used by the
// display tree, touches and the renderer.
#include <cmath>

namespace pf {

struct Point {
    double x = 0.0;
    double y = 0.0;

    Point() = default;
    Point(double px, double py) : x(px), y(py) {}

    double length() const { return std::sqrt(x * x + y * y); }
    Point operator+(const Point& o) const { return {x + o.x, y + o.y}; }
    Point operator-(const Point& o) const { return {x - o.x, y - o.y}; }
    Point operator*(double s) const { return {x * s, y * s}; }
    bool operator==(const Point& o) const { return x == o.x && y == o.y; }

    static double distance(const Point& a, const Point& b) { return (a - b).length(); }
};

}  // namespace pf
