/*
 * Builds a small text panel as a single mesh of coloured rectangles. The frame loop's counters
 * come in through refresh, which turns them into rates at most twice a second and passes them to
 * show; show formats them and rebuilds the geometry only when the resulting text differs. That
 * comparison is what keeps an unchanged panel from asking for another draw.
 */
#include "platform/app/StatsDisplay.h"

#include "platform/render/ConcreteTexture.h"

#include <algorithm>

#include <cstdio>
#include <fstream>
#include <unistd.h>

namespace pf {

namespace {

constexpr float kPixel = 3.0f;      // design points per glyph pixel
constexpr float kMargin = 6.0f;     // inside the box
constexpr float kLeft = 8.0f, kTop = 8.0f;
constexpr uint32_t kBoxColor = 0x000000;
constexpr float kBoxAlpha = 0.7f;
constexpr uint32_t kTextColor = 0xffffff;

// Three by five glyphs, rows from the top, '#' lit.
const char* glyphRows(char c) {
    // Each string holds 15 cells, three to a row: '1' reads .#. then ##. then .#. then .#. then
    // ###. A character without a case is blank but still takes its width, so a new label letter
    // needs its glyph here.
    switch (c) {
        case '0': return "####.##.##.####";
        case '1': return ".#.##..#..#.###";
        case '2': return "###..#####..###";
        case '3': return "###..####..####";
        case '4': return "#.##.####..#..#";
        case '5': return "####..###..####";
        case '6': return "####..####.####";
        case '7': return "###..#..#..#..#";
        case '8': return "####.#####.####";
        case '9': return "####.####..####";
        case '.': return "............#..";
        case 'B': return "##.#.###.#.###.";
        case 'D': return "##.#.##.##.###.";
        case 'E': return "####..###..####";
        case 'F': return "####..###..#...";
        case 'M': return "#.####.##.##.##";
        case 'P': return "####.####..#...";
        case 'R': return "##.#.###.#.##.#";
        case 'S': return "####..###..####";
        case 'T': return "###.#..#..#..#.";
        case 'W': return "#.##.##.#####.#";
        case 'X': return "#.##.#.#.#.##.#";
        default: return "...............";
    }
}

void addRect(std::vector<MeshVertex>& v, std::vector<uint16_t>& idx, float x, float y, float w, float h, uint32_t color,
             float alpha) {
    // Indices are 16 bits wide and each rectangle takes four vertices, so one mesh holds at most
    // 16384 rectangles.
    const uint16_t base = static_cast<uint16_t>(v.size());
    for (int k = 0; k < 4; ++k) {
        MeshVertex m;
        m.x = x + (k % 2) * w;
        m.y = y + (k / 2) * h;
        m.color = color;
        m.alpha = alpha;
        v.push_back(m);
    }
    // Corners run top left, top right, bottom left, bottom right; the two triangles share the edge
    // between corners 1 and 2.
    idx.insert(idx.end(), {base, uint16_t(base + 1), uint16_t(base + 2), uint16_t(base + 1), uint16_t(base + 3),
                           uint16_t(base + 2)});
}

}  // namespace

StatsDisplay::StatsDisplay(int64_t nowMs, int framesDrawn) : refreshedAt_(nowMs), framesAtRefresh_(framesDrawn) {
    setTouchable(false);
    // The stored text is still empty here, so this builds the panel with zero figures at once.
    show({});
}

bool StatsDisplay::refresh(int64_t nowMs, int framesDrawn, int drawCalls) {
    // An early call leaves the baseline alone, so the span keeps growing. It also keeps the
    // divisor below at 500 or more: 30 frames over 520 ms give 57.7 frames per second.
    if (nowMs - refreshedAt_ < kRefreshMs) return false;
    Figures f;
    f.framesPerSecond = (framesDrawn - framesAtRefresh_) * 1000.0 / static_cast<double>(nowMs - refreshedAt_);
    f.drawCalls = drawCalls;
    f.framesDrawn = framesDrawn;
    f.memoryMb = residentMemoryMb();
    f.textureMb = static_cast<double>(ConcreteTexture::uploadedBytes()) / (1024.0 * 1024.0);
    // The baseline moves even if the text turns out the same, and only after the rate has been
    // taken from the old one.
    refreshedAt_ = nowMs;
    framesAtRefresh_ = framesDrawn;
    return show(f);
}

std::string StatsDisplay::textOf(const Figures& f) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "FPS %.1f\nDRW %d\nFRM %d\nMEM %.0fMB\nTEX %.1fMB", f.framesPerSecond, f.drawCalls,
                  f.framesDrawn, f.memoryMb, f.textureMb);
    return buf;
}

bool StatsDisplay::show(const Figures& figures) {
    std::string text = textOf(figures);
    // Compares rounded text, so a change too small to show causes no rebuild.
    if (text == text_) return false;
    text_ = std::move(text);

    std::vector<MeshVertex> v;
    std::vector<uint16_t> idx;
    int columns = 0, lines = 1, column = 0;
    for (char c : text_) {
        if (c == '\n') {
            ++lines;
            column = 0;
        } else {
            columns = std::max(columns, ++column);
        }
    }
    // A glyph is 3 by 5 pixels, with one pixel between columns and two between lines.
    const float advance = 4 * kPixel, lineHeight = 7 * kPixel;
    // The box goes in first so that the glyphs are drawn over it. The gap after the last column
    // and line is taken off: 9 columns and 5 lines give 12 + 108 - 3 = 117 by 12 + 105 - 6 = 111.
    addRect(v, idx, kLeft, kTop, 2 * kMargin + columns * advance - kPixel, 2 * kMargin + lines * lineHeight - 2 * kPixel,
            kBoxColor, kBoxAlpha);
    float x = kLeft + kMargin, y = kTop + kMargin;
    for (char c : text_) {
        if (c == '\n') {
            x = kLeft + kMargin;
            y += lineHeight;
            continue;
        }
        const char* rows = glyphRows(c);
        for (int i = 0; i < 15; ++i)
            if (rows[i] == '#') addRect(v, idx, x + (i % 3) * kPixel, y + (i / 3) * kPixel, kPixel, kPixel, kTextColor, 1);
        x += advance;
    }
    setGeometry(std::move(v), std::move(idx));
    return true;
}

double StatsDisplay::residentMemoryMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    // The second number is the resident size in pages, hence the page size below: 1000 pages of
    // 4096 bytes are about 3.9 MB.
    if (!(statm >> pages >> resident)) return 0;
    return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

}  // namespace pf
