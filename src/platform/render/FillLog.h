#pragma once
// Where a frame's fill goes, a developer's tool: while a log is attached to the painter
// (Painter::setFillLog), every mesh the painter batches adds one entry with the pixels of the target
// its triangles cover (each triangle clipped to the target and to the current clip; triangles of one
// mesh that overlap count twice, as the GPU shades them twice), the draw call it went into and
// whether that draw blends. Meshes the painter leaves out (see Painter.h) add nothing. Without a log
// the painter does no extra work.
//
// Counting: add() takes one mesh as the painter placed it (its triangles' corners in target points,
// the visible area and the pixels per square point of the target) and makes its entry; the clipping
// and the area are done here, so a new kind of fill figure (say, overdraw per tile) is added here
// without the painter knowing more than it hands over now.
//
// Reading it: layers() is the frame's covered pixels over the target's, the overdraw in full-screen
// layers; table() sums the entries by what they are (the nearest names on the display list) and
// lists the largest first.
#include "platform/display/Point.h"
#include "platform/display/Rectangle.h"

#include <string>
#include <vector>

namespace pf {

class DisplayObject;

struct FillEntry {
    // The mesh and its three nearest ancestors, each by name or class; "stencil " before it when it
    // was drawn as a mask into the stencil buffer.
    std::string what;
    int draw = 0;       // the draw call of the frame, from 0
    double pixels = 0;  // target pixels covered
    bool blended = true;
};

// One mesh as the painter batched it.
struct MeshFill {
    const DisplayObject* mesh = nullptr;
    std::vector<Point> corners;  // placed triangle corners in target points, three per triangle
    Rectangle visibleArea;       // the target narrowed by the clip, in target points
    double pixelsPerPoint = 1;   // target pixels per square point
    int draw = 0;
    bool stencil = false;        // drawn as a mask into the stencil buffer
    bool blended = true;
};

class FillLog {
public:
    std::vector<FillEntry> entries;
    double targetPixels = 0;  // the pixels of the frame's design viewport

    void clear() {
        entries.clear();
        targetPixels = 0;
    }
    // Adds the entry of one batched mesh.
    void add(const MeshFill& fill);
    double pixels() const;
    double layers() const { return targetPixels > 0 ? pixels() / targetPixels : 0; }
    // The entries summed by what, largest first, at most rows lines, with a heading and a total.
    std::string table(int rows = 30) const;

    // The label of an entry: the object and its three nearest ancestors, each by name or class.
    static std::string describe(const DisplayObject& object);
};

}  // namespace pf
