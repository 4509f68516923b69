#include "AtlasPack.h"

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>

#include <algorithm>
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

}  // namespace

Page pack(const std::vector<Item>& items, const std::string& imageFile, int padding) {
    std::vector<stbrp_rect> rects(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        rects[i].id = int(i);
        rects[i].w = items[i].canvas->width() + 2 * padding;
        rects[i].h = items[i].canvas->height() + 2 * padding;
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
        page.image.blit(*items[i].canvas, x, y, padding);
        xml << "  <SubTexture name=\"" << escape(items[i].name) << "\" x=\"" << x << "\" y=\"" << y << "\" width=\""
            << items[i].canvas->width() << "\" height=\"" << items[i].canvas->height() << "\"/>\n";
    }
    xml << "</TextureAtlas>\n";
    page.description = xml.str();
    return page;
}

}  // namespace atlas
