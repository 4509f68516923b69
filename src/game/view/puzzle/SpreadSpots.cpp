#include "game/view/puzzle/SpreadSpots.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "game/model/data/PuzzleSaveData.h"

namespace SpreadSpots {

namespace {

struct EdgeGrid {
    int xStep = 0;
    int yStep = 0;
    int x0 = 0;
    int y0 = 0;
};

EdgeGrid edgeGrid(int centerX, int centerY, int spreadWidth, int spreadHeight, double pw, const EdgeLayout& l) {
    EdgeGrid g;
    g.xStep = int(std::trunc(pw * l.xSpacingMultiplier));
    g.yStep = int(std::trunc(pw * l.ySpacingMultiplier));
    const double c = l.cornerOffset;
    g.x0 = int(std::trunc(centerX - spreadWidth / 2.0 - g.xStep * (c + 1) - pw / 2 + l.xOffset));
    g.y0 = int(std::trunc(centerY - spreadHeight / 2.0 - g.yStep * c - pw / 2 + l.yOffset));
    return g;
}

// The layout's own walk: side columns, then the cursor of the spiral, one spot per piece. Past the
// spiral's last spot the cursor runs back and stalls, so spots repeat from there on.
std::vector<Spot> edgeWalk(int count, const EdgeGrid& g, const EdgeLayout& l) {
    std::vector<Spot> spots;
    const int X = l.xSpreadCount;
    const int Y = l.ySpreadCount;
    int k = 0;
    if (l.useSideColumns == 1) {
        for (int side = 0; side < 2; ++side) {
            const double x = side == 0 ? g.x0 : g.x0 + (X + 1) * g.xStep;
            for (int row = Y; row >= 0 && k < count; --row, ++k) spots.push_back({x, double(g.y0 + row * g.yStep)});
        }
    }
    double cx = g.x0, cy = g.y0;
    int hStep = g.xStep, vStep = g.yStep;
    int a = X, b = -1, h = X, v = Y;
    for (; k < count; ++k) {
        if (a > -1) {
            --a;
            cx += hStep;
        }
        if (b > -1) {
            --b;
            cy += vStep;
        }
        spots.push_back({cx, cy});
        if (a == 0) {
            hStep = -hStep;
            a = -1;
            --h;
            b = v;
        }
        if (b == 0) {
            vStep = -vStep;
            b = -1;
            --v;
            a = h;
        }
    }
    return spots;
}

}  // namespace

int edgeWalkSpots(const EdgeLayout& layout) {
    // The walk on unit steps; it stops giving new spots at its first repeat.
    const EdgeGrid unit{1, 1, 0, 0};
    const int limit = 2 * (layout.ySpreadCount + 1) + (layout.xSpreadCount + 1) * (layout.ySpreadCount + 2);
    const std::vector<Spot> walk = edgeWalk(limit, unit, layout);
    std::set<std::pair<double, double>> seen;
    for (size_t i = 0; i < walk.size(); ++i)
        if (!seen.insert({walk[i].x, walk[i].y}).second) return int(i);
    return int(walk.size());
}

std::vector<Spot> edges(int count, int centerX, int centerY, int spreadWidth, int spreadHeight, double cellWidth,
                        const EdgeLayout& layout) {
    if (count <= 0) return {};
    const EdgeGrid g = edgeGrid(centerX, centerY, spreadWidth, spreadHeight, cellWidth, layout);
    const int walked = std::min(count, edgeWalkSpots(layout));
    std::vector<Spot> spots = edgeWalk(walked, g, layout);
    // Further rows of the same grid below the walk: the columns that the walk used, one row after another.
    const bool sides = layout.useSideColumns == 1;
    const int firstColumn = sides ? 0 : 1;
    const int lastColumn = sides ? layout.xSpreadCount + 1 : layout.xSpreadCount;
    for (int row = layout.ySpreadCount + 1; int(spots.size()) < count; ++row)
        for (int c = firstColumn; c <= lastColumn && int(spots.size()) < count; ++c)
            spots.push_back({double(g.x0 + c * g.xStep), double(g.y0 + row * g.yStep)});
    return spots;
}

std::vector<Spot> fitInto(std::vector<Spot> spots, const Area& area, double reach) {
    if (spots.empty()) return spots;
    // One axis of every spot: lo..hi is where a spot may lie on it.
    auto fitAxis = [&spots](double lo, double hi, double Spot::*axis) {
        if (hi < lo) {
            for (Spot& s : spots) s.*axis = std::round((lo + hi) / 2);  // the area's centre line
            return;
        }
        double first = spots.front().*axis, last = first;
        for (const Spot& s : spots) {
            first = std::min(first, s.*axis);
            last = std::max(last, s.*axis);
        }
        if (last - first > hi - lo) {
            const double k = (hi - lo) / (last - first);
            for (Spot& s : spots) s.*axis = std::round(lo + (s.*axis - first) * k);
        } else {
            const double shift = std::round(first < lo ? lo - first : last > hi ? hi - last : 0);
            for (Spot& s : spots) s.*axis += shift;
        }
    };
    fitAxis(std::ceil(area.x + reach), std::floor(area.x + area.width - reach), &Spot::x);
    fitAxis(std::ceil(area.y + reach), std::floor(area.y + area.height - reach), &Spot::y);
    return spots;
}

std::vector<Spot> workAreaSpiral(int count, double x, double y, double width, double height, double pw, double ph) {
    if (count <= 0 || pw <= 0 || ph <= 0) return {};
    const int nx = std::max(1, int(std::trunc(width / pw)));
    const int ny = std::max(1, int(std::trunc(height / ph)));
    // The spare width is shared out between the cells so the outer ones touch the edges; one column
    // (or row) has nothing to share it with.
    const double pitchX = nx > 1 ? pw + std::fmod(width, pw) / (nx - 1) : pw;
    const double pitchY = ny > 1 ? ph + std::fmod(height, ph) / (ny - 1) : ph;
    std::vector<Spot> cells;
    cells.reserve(size_t(nx) * size_t(ny));
    int left = 0, right = nx - 1, top = 0, bottom = ny - 1;
    auto add = [&](int i, int j) { cells.push_back({x + pw / 2 + i * pitchX, y + ph / 2 + j * pitchY}); };
    while (left <= right && top <= bottom) {
        for (int i = left; i <= right; ++i) add(i, top);
        for (int j = top + 1; j <= bottom; ++j) add(right, j);
        if (top < bottom)
            for (int i = right - 1; i >= left; --i) add(i, bottom);
        if (left < right)
            for (int j = bottom - 1; j > top; --j) add(left, j);
        ++left;
        --right;
        ++top;
        --bottom;
    }
    std::vector<Spot> spots;
    spots.reserve(size_t(count));
    for (int k = 0; k < count; ++k) spots.push_back(cells[size_t(k) % cells.size()]);
    return spots;
}

std::vector<Spot> grid(int count, int columns, int rows, int centerX, int centerY, int spreadWidth, int spreadHeight) {
    std::vector<Spot> spots;
    if (count <= 0 || columns <= 0 || rows <= 0) return spots;
    const int stepX = columns > 1 ? int(std::trunc(spreadWidth / double(columns - 1))) : 0;
    const int stepY = rows > 1 ? int(std::trunc(spreadHeight / double(rows - 1))) : 0;
    const double left = columns > 1 ? centerX - spreadWidth / 2.0 : centerX;
    const double top = rows > 1 ? centerY - spreadHeight / 2.0 : centerY;
    for (int k = 0; k < count; ++k) {
        const int c = k % columns;
        const int r = (k / columns) % rows;
        spots.push_back({left + c * stepX, top + r * stepY});
    }
    return spots;
}

bool savedPuzzleFits(const PuzzleSaveData* saved, int pieceCount, bool rotationOn, bool postPuzzle) {
    if (!saved || postPuzzle) return false;
    if (saved->piecesAmount != pieceCount) return false;
    if (saved->rotation != (rotationOn ? 1 : 0)) return false;
    // A damaged record with fewer or more piece records than pieces cannot say where each piece was.
    return int(saved->piecesSaveData.size()) == pieceCount;
}

}  // namespace SpreadSpots
