#pragma once
// A 2-D affine transform (a b / c d / tx ty), applied as x' = a x + c y + tx, y' = b x + d y + ty.
// Display objects use it for their placement; meshes use it to map local points to texture
// coordinates.
#include "platform/display/Point.h"
#include "platform/display/Rectangle.h"

#include <cmath>

namespace pf {

struct Matrix {
    double a = 1.0, b = 0.0, c = 0.0, d = 1.0, tx = 0.0, ty = 0.0;

    Matrix() = default;
    Matrix(double pa, double pb, double pc, double pd, double ptx, double pty)
        : a(pa), b(pb), c(pc), d(pd), tx(ptx), ty(pty) {}

    void identity() { *this = Matrix(); }

    // Appends other: the result first applies this transform, then other.
    void concat(const Matrix& m) {
        Matrix r(a * m.a + b * m.c, a * m.b + b * m.d, c * m.a + d * m.c, c * m.b + d * m.d,
                 tx * m.a + ty * m.c + m.tx, tx * m.b + ty * m.d + m.ty);
        *this = r;
    }
    // Prepends other: the result first applies other, then this transform.
    void prepend(const Matrix& m) {
        Matrix r = m;
        r.concat(*this);
        *this = r;
    }
    void translate(double dx, double dy) { tx += dx; ty += dy; }
    void scale(double sx, double sy) { concat(Matrix(sx, 0, 0, sy, 0, 0)); }
    void rotate(double radians) {
        double co = std::cos(radians), si = std::sin(radians);
        concat(Matrix(co, si, -si, co, 0, 0));
    }
    // Inverts in place; a singular matrix (zero scale) becomes the identity so that nothing divides by zero.
    void invert() {
        double det = a * d - b * c;
        if (det == 0.0) { identity(); return; }
        Matrix r(d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det);
        *this = r;
    }
    Matrix inverted() const { Matrix m = *this; m.invert(); return m; }

    Point transformPoint(double x, double y) const { return {a * x + c * y + tx, b * x + d * y + ty}; }
    Point transformPoint(const Point& p) const { return transformPoint(p.x, p.y); }

    // The axis-aligned bounds of a transformed rectangle.
    Rectangle transformRect(const Rectangle& r) const {
        Point p[4] = {transformPoint(r.x, r.y), transformPoint(r.right(), r.y), transformPoint(r.x, r.bottom()),
                      transformPoint(r.right(), r.bottom())};
        double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
        for (auto& q : p) {
            l = std::min(l, q.x); t = std::min(t, q.y);
            rr = std::max(rr, q.x); bb = std::max(bb, q.y);
        }
        return {l, t, rr - l, bb - t};
    }

    bool isAxisAligned() const { return b == 0.0 && c == 0.0; }
};

}  // namespace pf
