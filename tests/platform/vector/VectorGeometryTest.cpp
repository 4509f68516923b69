#include "platform/vector/Bezier.h"
#include "platform/vector/StrokeBuilder.h"
#include "platform/vector/Triangulator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using pf::Point;

// A jigsaw-like cell outline, clockwise from the top-left corner: every side is either straight or
// carries a tab (kind 1) bulging out of the cell or a blank (kind 2) biting into it, each traced as
// two quadratic and three cubic curves.
std::vector<Point> jigsawOutline(double w, double h, const int kinds[4], double tolerance = 0.6) {
    const double along[13] = {0.30, 0.37, 0.44, 0.34, 0.35, 0.38, 0.62, 0.65, 0.66, 0.56, 0.63, 0.70, 1};
    const double tab[13] = {0.87, 0.95, 1.03, 1.10, 1.20, 1.35, 1.35, 1.20, 1.10, 1.03, 0.95, 0.87, 1};
    std::vector<Point> out{{0, 0}};
    for (int side = 0; side < 4; ++side) {
        auto map = [&](double a, double l) -> Point {
            switch (side) {
                case 0: return {l * w, (1 - a) * h};
                case 1: return {a * w, l * h};
                case 2: return {(1 - l) * w, a * h};
                default: return {(1 - a) * w, (1 - l) * h};
            }
        };
        if (kinds[side] == 0) {
            out.push_back(map(1, 1));
            continue;
        }
        Point p[13];
        for (int i = 0; i < 13; ++i) p[i] = map(kinds[side] == 1 ? tab[i] : 2 - tab[i], along[i]);
        pf::Bezier::flattenQuadratic(out.back(), p[0], p[1], tolerance, out);
        pf::Bezier::flattenCubic(out.back(), p[2], p[3], p[4], tolerance, out);
        pf::Bezier::flattenCubic(out.back(), p[5], p[6], p[7], tolerance * 2 / 3, out);
        pf::Bezier::flattenCubic(out.back(), p[8], p[9], p[10], tolerance, out);
        pf::Bezier::flattenQuadratic(out.back(), p[11], p[12], tolerance, out);
    }
    return out;
}

bool insidePolygon(const std::vector<Point>& poly, const Point& p) {
    bool in = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        if ((poly[i].y > p.y) != (poly[j].y > p.y) &&
            p.x < (poly[j].x - poly[i].x) * (p.y - poly[i].y) / (poly[j].y - poly[i].y) + poly[i].x)
            in = !in;
    }
    return in;
}

double triArea(const Point& a, const Point& b, const Point& c) {
    return ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2.0;
}

bool insideTriangle(const Point& a, const Point& b, const Point& c, const Point& p) {
    const double d1 = triArea(a, b, p), d2 = triArea(b, c, p), d3 = triArea(c, a, p);
    return (d1 > 0 && d2 > 0 && d3 > 0) || (d1 < 0 && d2 < 0 && d3 < 0);
}

// The triangles tile the outline exactly: equal area, one winding, and every sample point inside
// the outline lies in exactly one triangle and every point outside in none.
void expectTiles(const std::vector<Point>& poly, const std::vector<uint32_t>& idx) {
    ASSERT_EQ(idx.size() % 3, 0u);
    const double area = pf::Triangulator::signedArea(poly);
    double sum = 0.0;
    for (size_t i = 0; i < idx.size(); i += 3) {
        const double a = triArea(poly[idx[i]], poly[idx[i + 1]], poly[idx[i + 2]]);
        EXPECT_GE(a * area, 0.0) << "triangle " << i / 3 << " is wound the wrong way";
        sum += a;
    }
    EXPECT_NEAR(sum, area, std::abs(area) * 1e-9);

    double l = poly[0].x, r = l, t = poly[0].y, b = t;
    for (auto& p : poly) {
        l = std::min(l, p.x); r = std::max(r, p.x);
        t = std::min(t, p.y); b = std::max(b, p.y);
    }
    int mismatches = 0;
    for (int gy = 0; gy < 97; ++gy) {
        for (int gx = 0; gx < 97; ++gx) {
            // Odd offsets keep the samples off the outline's vertices and edges.
            const Point p{l + (r - l) * (gx + 0.37) / 97, t + (b - t) * (gy + 0.61) / 97};
            int covered = 0;
            for (size_t i = 0; i < idx.size(); i += 3)
                covered += insideTriangle(poly[idx[i]], poly[idx[i + 1]], poly[idx[i + 2]], p);
            if (covered != (insidePolygon(poly, p) ? 1 : 0)) ++mismatches;
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(Bezier, SegmentsStayWithinTheToleranceAndAFinerToleranceCutsFiner) {
    const Point a{0, 0}, c1{30, 90}, c2{80, -60}, e{100, 10};
    for (double tol : {2.0, 0.6, 0.1}) {
        SCOPED_TRACE(tol);
        std::vector<Point> pts{a};
        pf::Bezier::flattenCubic(a, c1, c2, e, tol, pts);
        EXPECT_EQ(pts.back(), e);
        // Every point of the true curve is within tolerance of the polyline.
        for (int k = 0; k <= 400; ++k) {
            const double t = k / 400.0, u = 1 - t;
            const Point q = a * (u * u * u) + c1 * (3 * u * u * t) + c2 * (3 * u * t * t) + e * (t * t * t);
            double best = 1e9;
            for (size_t i = 0; i + 1 < pts.size(); ++i) {
                const Point d = pts[i + 1] - pts[i];
                const double s = std::clamp(((q.x - pts[i].x) * d.x + (q.y - pts[i].y) * d.y) / (d.x * d.x + d.y * d.y), 0.0, 1.0);
                best = std::min(best, Point::distance(q, pts[i] + d * s));
            }
            EXPECT_LE(best, tol);
        }
    }
    std::vector<Point> coarse, fine;
    pf::Bezier::flattenQuadratic(a, c1, e, 0.6, coarse);
    pf::Bezier::flattenQuadratic(a, c1, e, 0.4, fine);
    EXPECT_GT(fine.size(), coarse.size());

    // A straight "curve" is one segment; a nonsense tolerance falls back to a sane cut.
    std::vector<Point> line;
    pf::Bezier::flattenCubic(a, {10, 0}, {20, 0}, {30, 0}, 0.5, line);
    EXPECT_EQ(line.size(), 1u);
    std::vector<Point> odd;
    pf::Bezier::flattenCubic(a, c1, c2, e, std::nan(""), odd);
    EXPECT_GT(odd.size(), 1u);
    EXPECT_LE(odd.size(), size_t(pf::Bezier::kMaxSegments));
}

TEST(Triangulator, JigsawOutlinesAreTiledExactly) {
    const int cuts[][4] = {{1, 2, 1, 2}, {2, 2, 2, 2}, {1, 1, 1, 1}, {0, 1, 2, 0}, {0, 0, 0, 0}};
    for (const auto& cut : cuts) {
        SCOPED_TRACE(testing::Message() << cut[0] << cut[1] << cut[2] << cut[3]);
        const auto poly = jigsawOutline(97, 80, cut);
        std::vector<uint32_t> idx;
        EXPECT_TRUE(pf::Triangulator::triangulate(poly, idx));
        expectTiles(poly, idx);
    }
}

TEST(Triangulator, CopesWithRepeatsCollinearPointsEitherWindingAndBadOutlines) {
    // A comb: deeply concave, with points on straight runs and a repeated point.
    std::vector<Point> comb{{0, 0}, {10, 0}, {10, 40}, {20, 40}, {20, 0}, {30, 0}, {30, 40}, {40, 40},
                            {40, 0}, {50, 0}, {50, 50}, {50, 50}, {25, 50}, {0, 50}, {0, 0}};
    std::vector<uint32_t> idx;
    EXPECT_TRUE(pf::Triangulator::triangulate(comb, idx));
    expectTiles(comb, idx);

    std::vector<Point> reversed(comb.rbegin(), comb.rend());
    idx.clear();
    EXPECT_TRUE(pf::Triangulator::triangulate(reversed, idx));
    expectTiles(reversed, idx);

    // Fewer than three distinct points, or no area: no triangles, no failure.
    idx.clear();
    EXPECT_TRUE(pf::Triangulator::triangulate({{1, 1}, {1, 1}, {5, 5}}, idx));
    EXPECT_TRUE(pf::Triangulator::triangulate({{0, 0}, {5, 5}, {10, 10}}, idx));
    EXPECT_TRUE(idx.empty());

    // A figure eight crosses itself: reported, and still ends with triangles of its points.
    std::vector<Point> bowtie{{0, 0}, {10, 10}, {10, 0}, {0, 10}, {-5, 5}};
    idx.clear();
    pf::Triangulator::triangulate(bowtie, idx);
    for (uint32_t i : idx) EXPECT_LT(i, bowtie.size());
}

double meshArea(const std::vector<pf::MeshVertex>& v, const std::vector<uint32_t>& idx) {
    double sum = 0.0;
    for (size_t i = 0; i < idx.size(); i += 3) {
        const Point a{v[idx[i]].x, v[idx[i]].y}, b{v[idx[i + 1]].x, v[idx[i + 1]].y}, c{v[idx[i + 2]].x, v[idx[i + 2]].y};
        sum += std::abs(triArea(a, b, c));
    }
    return sum;
}

TEST(StrokeBuilder, WidensOpenAndClosedLinesWithJoinsAndCoordinatesAlongAndAcross) {
    std::vector<pf::MeshVertex> v;
    std::vector<uint32_t> idx;
    pf::StrokeBuilder::build({{0, 0}, {10, 0}}, false, 2.0, v, idx);
    ASSERT_EQ(v.size(), 4u);
    EXPECT_NEAR(meshArea(v, idx), 20.0, 1e-6);
    EXPECT_FLOAT_EQ(v[2].u, 5.0f);  // ten points along at thickness two
    EXPECT_FLOAT_EQ(v[0].v, 0.0f);
    EXPECT_FLOAT_EQ(v[1].v, 1.0f);
    EXPECT_FLOAT_EQ(std::abs(v[0].y - v[1].y), 2.0f);

    // A closed square of side 10 and thickness 2: the band between squares of side 12 and 8.
    v.clear();
    idx.clear();
    pf::StrokeBuilder::build({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, true, 2.0, v, idx);
    EXPECT_NEAR(meshArea(v, idx), 144.0 - 64.0, 1e-4);
    float maxU = 0;
    for (auto& mv : v) maxU = std::max(maxU, mv.u);
    EXPECT_FLOAT_EQ(maxU, 20.0f);  // the loop ends at its full length, not back at 0

    // A hairpin turn is bevelled: no vertex strays far from the line.
    v.clear();
    idx.clear();
    pf::StrokeBuilder::build({{0, 0}, {20, 0}, {0, 1}}, false, 2.0, v, idx);
    for (auto& mv : v) EXPECT_LT(Point::distance({mv.x, mv.y}, {20, 0}) - 20.0, pf::StrokeBuilder::kMiterLimit);
    EXPECT_EQ(idx.size() % 3, 0u);

    // Nothing to draw: one point, no thickness.
    v.clear();
    idx.clear();
    pf::StrokeBuilder::build({{3, 3}, {3, 3}}, false, 2.0, v, idx);
    pf::StrokeBuilder::build({{0, 0}, {5, 0}}, false, 0.0, v, idx);
    EXPECT_TRUE(v.empty());
}

}  // namespace
