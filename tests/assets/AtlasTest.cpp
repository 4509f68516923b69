// The atlas pages: regions inside their pages and apart, and the art rules the game's layout relies on
// (shared piece canvas, stretchable grids, light tinted art, clear centres, bevels inside the outline).
#include "AssetFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace assets_test;

namespace {
// Texture pixels per layout point: 88 points are 132 pixels.
constexpr double kPxPerPt = 1.5;

double alphaAt(const Image& img, int x, int y) { return img.at(x, y)[3] / 255.0; }
}  // namespace

TEST(Atlas, RegionsLieInsideTheirPagesAndDoNotOverlap) {
    // Collected across pages, because findTexture returns the first page that has a name and would
    // hide a duplicate on the second.
    std::set<std::string> names;
    for (const AtlasPage& page : atlases()) {
        SCOPED_TRACE(page.file);
        // Stops here when the image did not decode; otherwise the bounds check would fail again
        // for the regions of that page.
        ASSERT_GT(page.width, 0) << "page image unreadable";
        EXPECT_LE(page.width, 2048);
        EXPECT_LE(page.height, 4096);
        std::vector<std::pair<std::string, Rect>> rs(page.regions.begin(), page.regions.end());
        for (auto& [name, r] : rs) {
            EXPECT_TRUE(names.insert(name).second) << name << " is on both pages";
            EXPECT_TRUE(r.w > 0 && r.h > 0 && r.x >= 0 && r.y >= 0 && r.x + r.w <= page.width && r.y + r.h <= page.height)
                << name;
        }
        for (size_t i = 0; i < rs.size(); ++i)
            for (size_t j = i + 1; j < rs.size(); ++j) {
                const Rect &a = rs[i].second, &b = rs[j].second;
                // Two rectangles are apart when one ends before the other starts on either axis.
                // Touching counts as apart: spans 0 to 10 and 10 to 20 pass.
                bool apart = a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
                EXPECT_TRUE(apart) << rs[i].first << " overlaps " << rs[j].first;
            }
    }
}

TEST(Atlas, TrimmedArtKeepsItsPaintAndAClearEdge) {
    // A trimmed region lies inside its canvas, and its outermost rows and columns are clear wherever
    // the canvas went on past them, so no paint was cut off and filtering at the edge is unchanged.
    size_t trimmed = 0;
    for (const AtlasPage& page : atlases()) {
        const Image pageImage = loadImage(gameDir() + "/textures/" + page.imagePath);
        for (const auto& [name, frame] : page.frames) {
            SCOPED_TRACE(name);
            ++trimmed;
            const Rect& r = page.regions.at(name);
            ASSERT_TRUE(frame.x >= 0 && frame.y >= 0 && frame.x + r.w <= frame.w && frame.y + r.h <= frame.h);
            EXPECT_TRUE(r.w < frame.w || r.h < frame.h) << "framed but not trimmed";
            const Image stored = crop(pageImage, r);
            // crop gives an empty image when the page did not decode, and the pixel reads below
            // need the full region.
            ASSERT_EQ(stored.w, r.w);
            int painted = 0;
            for (int y = 0; y < r.h; ++y)
                for (int x = 0; x < r.w; ++x) {
                    if (stored.at(x, y)[3] == 0) continue;
                    ++painted;
                    // A side counts as cut only where the canvas goes on past it. A region 20 wide
                    // at frame.x = 4 in a canvas 30 wide is cut on the left (4 > 0) and on the
                    // right (24 < 30).
                    EXPECT_FALSE(x == 0 && frame.x > 0) << "paint on the cut left edge at " << y;
                    EXPECT_FALSE(y == 0 && frame.y > 0) << "paint on the cut top edge at " << x;
                    EXPECT_FALSE(x == r.w - 1 && frame.x + r.w < frame.w) << "paint on the cut right edge at " << y;
                    EXPECT_FALSE(y == r.h - 1 && frame.y + r.h < frame.h) << "paint on the cut bottom edge at " << x;
                }
            // A fully clear region would pass the edge checks without testing any paint.
            EXPECT_GT(painted, 0);
        }
    }
    // With no frames at all the loops above would check nothing and the test would still pass.
    EXPECT_GT(trimmed, 0u) << "the bevels and shadows are stored trimmed";
}

TEST(Atlas, PieceBevelsAndShadowsShareOneSquareCanvas) {
    // findTexture reports the whole canvas, not the stored pixels, so pieces trimmed by different
    // amounts still compare equal here.
    Rect first;
    ASSERT_TRUE(findTexture("shadow_right_straight", &first));
    EXPECT_EQ(first.w, first.h);
    for (const char* side : {"bevel_top_", "bevel_right_", "shadow_right_"})
        for (const char* kind : {"straight", "male", "female"}) {
            Rect r;
            std::string name = std::string(side) + kind;
            ASSERT_TRUE(findTexture(name, &r)) << name;
            EXPECT_EQ(r.w, first.w) << name;
            EXPECT_EQ(r.h, first.h) << name;
        }
}

TEST(Atlas, StretchedArtIsLargerThanItsGrid) {
    // name, stretch rectangle (x, y, width, height) in points; 0 width or height: no slicing that way.
    struct Grid {
        const char* name;
        double x, y, w, h;
    };
    const Grid grids[] = {
        {"bg_color_plain", 36, 36, 11, 11}, {"bg_color", 36, 36, 2, 2},          {"bg_indent", 39, 39, 2, 2},
        {"puzzle_frame_small", 17, 21, 5, 5}, {"friend_popup_bg", 39, 35, 3, 4}, {"popupBG_bright", 43, 36, 4, 190},
        {"popup_bg", 113, 130, 217, 147},   {"tooltipBG", 18, 19, 2, 2},        {"tutorial_text_bg", 73, 39, 1, 146},
        {"announce_bg", 0, 77, 0, 30},      {"menu_bg", 0, 36, 0, 2},           {"popup_btn", 88, 0, 2, 0},
        {"popup_btn_buy", 88, 0, 2, 0},     {"popup_btn_green", 88, 0, 2, 0},   {"popup_btn_yellow", 88, 0, 2, 0},
        {"popup_btn_blue", 88, 0, 2, 0},    {"puzzle_progress_bg", 26, 0, 330, 0},
    };
    for (const Grid& g : grids) {
        Rect r;
        ASSERT_TRUE(findTexture(g.name, &r)) << g.name;
        // The comparison is strict, so some art must remain beyond the stretched part. For
        // tooltipBG, 18 + 2 = 20 points asks for more than 30 pixels of width. A 0, 0 pair only
        // asks that the size is not zero.
        EXPECT_GT(r.w / kPxPerPt, g.x + g.w) << g.name;
        EXPECT_GT(r.h / kPxPerPt, g.y + g.h) << g.name;
    }
}

TEST(Atlas, ButtonPlatesStretchOnAPlainSlice) {
    for (const char* name : {"popup_btn", "popup_btn_buy", "popup_btn_green", "popup_btn_yellow", "popup_btn_blue"}) {
        Image img = textureImage(name);
        ASSERT_GT(img.w, 0) << name;
        // The slice from the grids above, 88 points plus 2, covers pixel columns 132 to 134.
        // Columns 133 and 134 are compared with 132 in the same row, so shading from top to bottom
        // is allowed while a change from left to right is not. A difference of up to 2 levels per
        // channel is tolerated.
        const int from = int(88 * kPxPerPt), to = int(90 * kPxPerPt);
        int uneven = 0;
        for (int y = 0; y < img.h; ++y)
            for (int x = from + 1; x < to; ++x)
                for (int c = 0; c < 4; ++c)
                    if (std::abs(int(img.at(x, y)[c]) - int(img.at(from, y)[c])) > 2) ++uneven;
        EXPECT_EQ(uneven, 0) << name;
    }
}

TEST(Atlas, TintedArtIsWhiteOrLight) {
    for (const char* name : {"bg_color_plain", "bg_color", "friend_popup_bg", "menu_bg", "highlightGradient",
                             "sweep_gradient", "particle_glow", "particle_sparkle", "complete_rays", "timer_pu_rotator",
                             "boom_circle", "bar_tip", "levelUp_gradient"}) {
        Image img = textureImage(name);
        ASSERT_GT(img.w, 0) << name;
        double sum = 0, weight = 0;
        for (int y = 0; y < img.h; ++y)
            for (int x = 0; x < img.w; ++x) {
                const uint8_t* p = img.at(x, y);
                double a = p[3] / 255.0;
                // Brightness is weighted by alpha so that clear pixels do not count as dark: a
                // white pixel at half alpha adds 0.5 to both sums and still averages 1. Light art
                // matters because a multiplied tint can only darken it.
                sum += a * (0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2]) / 255.0;
                weight += a;
            }
        // Fully clear art would otherwise lead to 0 / 0 in the average.
        ASSERT_GT(weight, 0) << name << " is empty";
        EXPECT_GT(sum / weight, 0.85) << name;
    }
}

TEST(Atlas, PanelsKeepTheirCentresAsTheLayersBelowNeedThem) {
    Image plain = textureImage("bg_color_plain");
    // An empty image would skip both loops below and pass unnoticed.
    ASSERT_GT(plain.w, 0);
    // The darkening layer samples the inner 60 %: it must be solid.
    for (int y = int(plain.h * 0.2); y < int(plain.h * 0.8); ++y)
        for (int x = int(plain.w * 0.2); x < int(plain.w * 0.8); ++x) ASSERT_EQ(plain.at(x, y)[3], 255) << x << "," << y;
    for (const char* name : {"bg_indent", "puzzle_frame_small"}) {
        Image img = textureImage(name);
        ASSERT_GT(img.w, 0) << name;
        // Samples the single middle pixel; the limit lets alpha 5 of 255 through (0.0196) but not
        // 6 (0.0235).
        EXPECT_LT(alphaAt(img, img.w / 2, img.h / 2), 0.02) << name << " must show what lies below its centre";
    }
}

TEST(Atlas, BevelsStayInsideTheCellTheyDecorate) {
    // The cell (96 points) is centred on the canvas; a tab reaches 0.3125 of it beyond its side, and a
    // blank's outline swells about 0.08 of it outward before it bites in.
    struct Case {
        const char* name;
        bool top;       // the decorated side: top or right
        double reach;   // how far beyond the side's line art may lie, in points
    };
    const Case cases[] = {{"bevel_top_straight", true, 0},    {"bevel_top_female", true, 8.5},
                          {"bevel_top_male", true, 30.5},     {"bevel_right_straight", false, 0},
                          {"bevel_right_female", false, 8.5},   {"bevel_right_male", false, 30.5}};
    for (const Case& c : cases) {
        Image img = textureImage(c.name);
        ASSERT_GT(img.w, 0) << c.name;
        // A canvas 240 pixels wide is 160 points, so the cell starts at (160 - 96) / 2 = 32 and
        // ends at 128. The same origin serves for y, which relies on the canvas being square.
        const double origin = (img.w / kPxPerPt - 96) / 2;
        // y grows downwards, so a top tab lowers lo and a right tab raises hi. With origin 32 and
        // reach 30.5, lo is 1.5 for a top piece and hi is 158.5 for a right one.
        const double lo = origin - (c.top ? c.reach : 0), hi = origin + 96 + (c.top ? 0 : c.reach);
        int outside = 0;
        for (int y = 0; y < img.h; ++y)
            for (int x = 0; x < img.w; ++x) {
                // Nearly clear pixels, alpha 7 of 255 or less, do not count as art.
                if (img.at(x, y)[3] < 8) continue;
                // Measured at the pixel's centre: column 0 lies at 0.5 / 1.5 = 0.33 points.
                double px = (x + 0.5) / kPxPerPt, py = (y + 0.5) / kPxPerPt;
                // Each limit has one point of slack. The reach widens only the decorated side; the
                // other three stay at the cell's own lines.
                bool inX = px > origin - 1 && px < (c.top ? origin + 96 : hi) + 1;
                bool inY = py > (c.top ? lo : origin) - 1 && py < origin + 96 + 1;
                if (!inX || !inY) ++outside;
            }
        EXPECT_EQ(outside, 0) << c.name;
    }
}

TEST(Atlas, FontPagesInTheAtlasMatchTheirDescriptors) {
    for (const char* name : {"font_silver", "font_flat", "font_colors", "font_bigNumbers", "font_bigNumbersSilver"}) {
        Font f = loadFont(gameDir() + "/textures/" + name + ".fnt");
        Rect r;
        ASSERT_TRUE(findTexture(name, &r)) << name;
        // Glyph rectangles are given in pixels of the font's own page, so the atlas region must
        // have exactly the size the descriptor states. An unreadable descriptor leaves scaleW and
        // scaleH at 0 and fails here against a region of real size.
        EXPECT_EQ(r.w, f.scaleW) << name;
        EXPECT_EQ(r.h, f.scaleH) << name;
    }
}
