// fw_contactsheet: writes review sheets of a baked package, so the whole set can be judged at a glance.
//   fw_contactsheet <gameDir> <outDir>
// atlas_sheet.png shows every atlas texture with its name on a board-coloured ground;
// atlas_sheet_N.png show them closer, 20 a sheet; pictures_sheet.png shows every seventh puzzle picture.
#include "ImageFiles.h"
#include "Paint.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct Sub {
    std::string name;
    int x, y, w, h;
    int page;
};

void caption(cairo_t* cr, const std::string& text, double x, double y, double size) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_move_to(cr, x, y);
    cairo_set_source_rgb(cr, 1, 0.95, 0.85);
    cairo_show_text(cr, text.c_str());
}

void atlasSheet(const std::string& gameDir, const std::string& outFile) {
    std::vector<bake::Canvas> pages;
    std::vector<Sub> subs;
    for (const char* base : {"textures1_4", "textures2_10"}) {
        std::string dir = gameDir + "/textures/";
        pugi::xml_document doc;
        if (!doc.load_file((dir + base + ".xml").c_str())) throw std::runtime_error(std::string("cannot read ") + base);
        pages.push_back(bake::readImage(dir + base + ".png"));
        for (auto n : doc.child("TextureAtlas").children("SubTexture"))
            subs.push_back({n.attribute("name").as_string(), n.attribute("x").as_int(), n.attribute("y").as_int(),
                            n.attribute("width").as_int(), n.attribute("height").as_int(), int(pages.size()) - 1});
    }
    std::sort(subs.begin(), subs.end(), [](const Sub& a, const Sub& b) { return a.name < b.name; });
    const int cell = 220, label = 18, cols = 10;
    int rows = int((subs.size() + cols - 1) / cols);
    bake::Canvas sheet(cols * cell, rows * (cell + label));
    cairo_t* cr = sheet.cr();
    cairo_set_source_rgb(cr, 0x51 / 255.0, 0x3F / 255.0, 0x31 / 255.0);
    cairo_paint(cr);
    for (size_t i = 0; i < subs.size(); ++i) {
        const Sub& s = subs[i];
        int cx = int(i % cols) * cell, cy = int(i / cols) * (cell + label);
        // Alternate dark and light grounds per row so white and dark art both read.
        bool light = (i / cols) % 2 == 1;
        cairo_rectangle(cr, cx + 2, cy + 2, cell - 4, cell - 4);
        if (light) cairo_set_source_rgb(cr, 0.62, 0.55, 0.5); else cairo_set_source_rgb(cr, 0.1, 0.063, 0.043);
        cairo_fill(cr);
        double scale = std::min(1.0, double(cell - 12) / std::max(s.w, s.h));
        cairo_save(cr);
        cairo_translate(cr, cx + (cell - s.w * scale) / 2, cy + (cell - s.h * scale) / 2);
        cairo_scale(cr, scale, scale);
        cairo_rectangle(cr, 0, 0, s.w, s.h);
        cairo_clip(cr);
        cairo_set_source_surface(cr, pages[size_t(s.page)].surface(), -s.x, -s.y);
        cairo_paint(cr);
        cairo_restore(cr);
        caption(cr, s.name + " " + std::to_string(s.w) + "x" + std::to_string(s.h), cx + 4, cy + cell + 13, 10.5);
    }
    bake::writePng(sheet, outFile);

    // Close-ups: 4 by 5 textures a sheet, each at up to 300 pixels, for judging detail.
    const int big = 300, perSheet = 20, bigCols = 4;
    for (size_t first = 0; first < subs.size(); first += perSheet) {
        size_t count = std::min<size_t>(perSheet, subs.size() - first);
        bake::Canvas page(bigCols * big, int((count + bigCols - 1) / bigCols) * (big + label));
        cairo_t* pc = page.cr();
        cairo_set_source_rgb(pc, 0x51 / 255.0, 0x3F / 255.0, 0x31 / 255.0);
        cairo_paint(pc);
        for (size_t k = 0; k < count; ++k) {
            const Sub& s = subs[first + k];
            int cx = int(k % bigCols) * big, cy = int(k / bigCols) * (big + label);
            cairo_rectangle(pc, cx + 2, cy + 2, big - 4, big - 4);
            if (k % 2) cairo_set_source_rgb(pc, 0.62, 0.55, 0.5); else cairo_set_source_rgb(pc, 0.1, 0.063, 0.043);
            cairo_fill(pc);
            double scale = std::min(2.0, double(big - 12) / std::max(s.w, s.h));
            cairo_save(pc);
            cairo_translate(pc, cx + (big - s.w * scale) / 2, cy + (big - s.h * scale) / 2);
            cairo_scale(pc, scale, scale);
            cairo_rectangle(pc, 0, 0, s.w, s.h);
            cairo_clip(pc);
            cairo_set_source_surface(pc, pages[size_t(s.page)].surface(), -s.x, -s.y);
            cairo_paint(pc);
            cairo_restore(pc);
            caption(pc, s.name, cx + 4, cy + big + 13, 12);
        }
        std::string name = outFile.substr(0, outFile.size() - 4) + "_" + std::to_string(first / perSheet + 1) + ".png";
        bake::writePng(page, name);
    }
}

void pictureSheet(const std::string& gameDir, const std::string& outFile) {
    std::vector<int> ids;
    for (int i = 1; i <= 194; i += 7) ids.push_back(i);
    const int tw = 144, th = 216, label = 18, cols = 9;
    int rows = int((ids.size() + cols - 1) / cols);
    bake::Canvas sheet(cols * (tw + 6), rows * (th + label + 6));
    cairo_t* cr = sheet.cr();
    cairo_set_source_rgb(cr, 0x1A / 255.0, 0x10 / 255.0, 0x0B / 255.0);
    cairo_paint(cr);
    for (size_t i = 0; i < ids.size(); ++i) {
        std::string file = gameDir + "/textures/puzzles/basic/" + std::to_string(ids[i]) + ".jpg";
        if (!std::filesystem::exists(file)) continue;
        bake::Canvas pic = bake::readImage(file);
        int x = int(i % cols) * (tw + 6) + 3, y = int(i / cols) * (th + label + 6) + 3;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, double(tw) / pic.width(), double(th) / pic.height());
        cairo_set_source_surface(cr, pic.surface(), 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        caption(cr, std::to_string(ids[i]), x + 2, y + th + 14, 12);
    }
    bake::writePng(sheet, outFile);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: fw_contactsheet <gameDir> <outDir>\n");
        return 2;
    }
    try {
        std::filesystem::create_directories(argv[2]);
        atlasSheet(argv[1], std::string(argv[2]) + "/atlas_sheet.png");
        pictureSheet(argv[1], std::string(argv[2]) + "/pictures_sheet.png");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fw_contactsheet: %s\n", e.what());
        return 1;
    }
    return 0;
}
