/*
 * Measures how many target pixels each mesh covers and reports the sums as text. add() clips a
 * mesh's triangles one by one to the visible area, adds up what is left and stores one entry under
 * a label made from the display list. pixels() and table() then work from the stored entries
 * alone, so they can be called after the meshes are gone.
 */
#include "platform/render/FillLog.h"

#include "platform/display/DisplayObject.h"
#include "platform/display/DisplayObjectContainer.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <typeinfo>

namespace pf {

namespace {

// Gives the readable class name, "Quad" for pf::Quad, or the raw type name if demangling fails.
// The demangled text comes from malloc, hence the free, which also accepts null.
std::string className(const DisplayObject& object) {
    const char* raw = typeid(object).name();
    int status = 0;
    char* plain = abi::__cxa_demangle(raw, nullptr, nullptr, &status);
    std::string name = status == 0 && plain ? plain : raw;
    std::free(plain);
    if (name.rfind("pf::", 0) == 0) name = name.substr(4);
    return name;
}

// The area of a triangle in target points after clipping it to a rectangle (the fill log's count).
double clippedTriangleArea(const Point (&tri)[3], const Rectangle& r) {
    // Cuts the polygon by one side of the rectangle after another, each pass working on the result
    // of the last. With the triangle (0,0), (4,0), (0,4) and a right side at x = 2, the corner
    // (4,0) gives way to (2,0) and (2,2), and the area falls from 8 to 6.
    std::vector<Point> poly(tri, tri + 3), next;
    auto clipEdge = [&](auto inside, auto cross) {
        next.clear();
        for (size_t i = 0; i < poly.size(); ++i) {
            const Point& a = poly[i];
            const Point& b = poly[(i + 1) % poly.size()];
            const bool ia = inside(a), ib = inside(b);
            if (ia) next.push_back(a);
            // A crossing is worked out only when the two ends lie on different sides, so the
            // divisors in atX and atY are not zero.
            if (ia != ib) next.push_back(cross(a, b));
        }
        poly.swap(next);
    };
    auto atX = [](const Point& a, const Point& b, double x) {
        const double t = (x - a.x) / (b.x - a.x);
        return Point(x, a.y + t * (b.y - a.y));
    };
    auto atY = [](const Point& a, const Point& b, double y) {
        const double t = (y - a.y) / (b.y - a.y);
        return Point(a.x + t * (b.x - a.x), y);
    };
    clipEdge([&](const Point& p) { return p.x >= r.x; }, [&](const Point& a, const Point& b) { return atX(a, b, r.x); });
    clipEdge([&](const Point& p) { return p.x <= r.right(); }, [&](const Point& a, const Point& b) { return atX(a, b, r.right()); });
    clipEdge([&](const Point& p) { return p.y >= r.y; }, [&](const Point& a, const Point& b) { return atY(a, b, r.y); });
    clipEdge([&](const Point& p) { return p.y <= r.bottom(); }, [&](const Point& a, const Point& b) { return atY(a, b, r.bottom()); });
    double area = 0;
    for (size_t i = 0; i < poly.size(); ++i) {
        const Point& a = poly[i];
        const Point& b = poly[(i + 1) % poly.size()];
        area += a.x * b.y - b.x * a.y;
    }
    // The sum is negative for one winding direction, so mirrored meshes need the absolute value.
    return std::abs(area) / 2;
}

}  // namespace

void FillLog::add(const MeshFill& fill) {
    double area = 0;
    // Corners left over after the last full triangle are ignored.
    for (size_t i = 0; i + 2 < fill.corners.size(); i += 3) {
        const Point tri[3] = {fill.corners[i], fill.corners[i + 1], fill.corners[i + 2]};
        area += clippedTriangleArea(tri, fill.visibleArea);
    }
    // The label is stored as text, so the entry does not depend on the mesh living on. An area of
    // 6 at 4 pixels per square point makes 24 pixels.
    entries.push_back({.what = (fill.stencil ? "stencil " : "") + describe(*fill.mesh), .draw = fill.draw,
                       .pixels = area * fill.pixelsPerPoint, .blended = fill.blended});
}

double FillLog::pixels() const {
    double sum = 0;
    for (const FillEntry& e : entries) sum += e.pixels;
    return sum;
}

std::string FillLog::describe(const DisplayObject& object) {
    // Nearest first: the object, then up to three ancestors, each by its name or else its class.
    std::vector<std::string> parts;
    for (const DisplayObject* o = &object; o && parts.size() < 4; o = o->parent())
        parts.push_back(o->name().empty() ? className(*o) : o->name());
    std::string label;
    // Walked backwards, so that the label reads from the outermost ancestor down to the object.
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
        if (!label.empty()) label.append("/");
        label.append(*it);
    }
    return label;
}

std::string FillLog::table(int rows) const {
    struct Sum {
        double pixels = 0;
        int meshes = 0;
        int blended = 0;
        int firstDraw = 0;
    };
    std::map<std::string, Sum> sums;
    for (const FillEntry& e : entries) {
        // Meshes with the same label share one sum, which keeps the draw call of the first one
        // added.
        auto [it, added] = sums.try_emplace(e.what);
        if (added) it->second.firstDraw = e.draw;
        it->second.pixels += e.pixels;
        it->second.meshes += 1;
        it->second.blended += e.blended ? 1 : 0;
    }
    // A map is ordered by its keys, so the sums are copied out to be sorted by pixels.
    std::vector<std::pair<std::string, Sum>> sorted(sums.begin(), sums.end());
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.second.pixels > b.second.pixels; });
    std::string out;
    char line[256];
    std::snprintf(line, sizeof line, "%8s %6s %6s %5s  %s\n", "layers", "meshes", "blend", "draw", "what");
    out += line;
    // Without a target size the rows show plain pixels instead of dividing by zero.
    const double full = targetPixels > 0 ? targetPixels : 1;
    for (size_t i = 0; i < sorted.size() && static_cast<int>(i) < rows; ++i) {
        const Sum& s = sorted[i].second;
        std::snprintf(line, sizeof line, "%8.3f %6d %6d %5d  %s\n", s.pixels / full, s.meshes, s.blended, s.firstDraw,
                      sorted[i].first.c_str());
        out += line;
    }
    // The total takes in every entry, also those of kinds beyond the row limit.
    std::snprintf(line, sizeof line, "%8.3f %6zu total over %zu kinds\n", layers(), entries.size(), sorted.size());
    out += line;
    return out;
}

}  // namespace pf
