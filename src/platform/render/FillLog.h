#pragma once
// Where a frame's fill goes, a developer's tool: while a log is attached to the painter
// (Painter::setFillLog), every mesh the painter batches adds one entry with the pixels of the target
// its triangles cover (each triangle clipped to the target and to the current clip; triangles of one
// mesh that overlap count twice, as the GPU shades them twice), the draw call it went into and
// whether that draw blends. Meshes the painter leaves out (see Painter.h) add nothing. Without a log
// the painter does no extra work.
//
// Reading it: layers() is the frame's covered pixels over the target's, the overdraw in full-screen
// layers; table() sums the entries by what they are (the nearest names on the display list) and
// lists the largest first.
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

class FillLog {
public:
    std::vector<FillEntry> entries;
    double targetPixels = 0;  // the pixels of the frame's design viewport

    void clear() {
        entries.clear();
        targetPixels = 0;
    }
    double pixels() const;
    double layers() const { return targetPixels > 0 ? pixels() / targetPixels : 0; }
    // The entries summed by what, largest first, at most rows lines, with a heading and a total.
    std::string table(int rows = 30) const;

    // The label of an entry: the object and its three nearest ancestors, each by name or class.
    static std::string describe(const DisplayObject& object);
};

}  // namespace pf
