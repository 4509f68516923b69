#include "AtlasPack.h"

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace atlas {

namespace {

std::string escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

bool tryPack(std::vector<stbrp_rect>& rects, int w, int h) {
    std::vector<stbrp_node> nodes(size_t(w) * 2);
    stbrp_context ctx;
    stbrp_init_target(&ctx, w, h, nodes.data(), int(nodes.size()));
    stbrp_setup_heuristic(&ctx, STBRP_HEURISTIC_Skyline_BL_sortHeight);
    return stbrp_pack_rects(&ctx, rects.data(), int(rects.size())) != 0;
}

// The smallest rectangle that holds every pixel with any alpha, grown by one clear pixel on each
// side within the canvas; the whole canvas when it is clear.
struct Box {
    int x = 0, y = 0, w = 0, h = 0;
};
Box paintedBox(bake::Canvas& c) {
    const uint32_t* px = c.pixels();
    const int stride = c.stridePixels();
    int x0 = c.width(), y0 = c.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            if (px[size_t(y) * stride + x] >> 24) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    if (x1 < 0) return {0, 0, c.width(), c.height()};
    x0 = std::max(0, x0 - 1);
    y0 = std::max(0, y0 - 1);
    x1 = std::min(c.width() - 1, x1 + 1);
    y1 = std::min(c.height() - 1, y1 + 1);
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

}  // namespace

Page pack(const std::vector<Item>& items, const std::string& imageFile, int padding) {
    // What goes on the page for each item: its whole canvas, or the painted part of a trimmed one.
    std::vector<Box> boxes(items.size());
    std::vector<std::optional<bake::Canvas>> trimmed(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        bake::Canvas& c = *items[i].canvas;
        boxes[i] = items[i].trim ? paintedBox(c) : Box{0, 0, c.width(), c.height()};
        if (boxes[i].w != c.width() || boxes[i].h != c.height()) trimmed[i] = c.cropped(boxes[i].x, boxes[i].y, boxes[i].w, boxes[i].h);
    }
    std::vector<stbrp_rect> rects(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        rects[i].id = int(i);
        rects[i].w = boxes[i].w + 2 * padding;
        rects[i].h = boxes[i].h + 2 * padding;
    }
    const int width = 2048;
    int height = 512;
    while (!tryPack(rects, width, height)) {
        height *= 2;
        if (height > 4096) throw std::runtime_error("atlas " + imageFile + " overflows 2048 by 4096");
    }
    // The page ends below its lowest picture (rounded to 4 rows), not at the power of two the
    // packing tried: nothing samples the empty rows, and each one costs memory on the device.
    int used = 0;
    for (const auto& r : rects) used = std::max(used, r.y + r.h);
    height = std::min(height, (used + 3) / 4 * 4);
    Page page;
    page.image = bake::Canvas(width, height);
    std::vector<size_t> order(items.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return items[a].name < items[b].name; });
    std::ostringstream xml;
    xml << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TextureAtlas imagePath=\"" << escape(imageFile) << "\">\n";
    std::vector<const stbrp_rect*> byId(items.size());
    for (auto& r : rects) byId[size_t(r.id)] = &r;
    for (size_t i : order) {
        const stbrp_rect& r = *byId[i];
        int x = r.x + padding, y = r.y + padding;
        bake::Canvas& whole = *items[i].canvas;
        page.image.blit(trimmed[i] ? *trimmed[i] : whole, x, y, padding);
        const Box& b = boxes[i];
        xml << "  <SubTexture name=\"" << escape(items[i].name) << "\" x=\"" << x << "\" y=\"" << y << "\" width=\""
            << b.w << "\" height=\"" << b.h << "\"";
        if (trimmed[i])
            xml << " frameX=\"" << -b.x << "\" frameY=\"" << -b.y << "\" frameWidth=\"" << whole.width()
                << "\" frameHeight=\"" << whole.height() << "\"";
        xml << "/>\n";
    }
    xml << "</TextureAtlas>\n";
    page.description = xml.str();
    return page;
}

}  // namespace atlas
