#pragma once
// Readers for the baked package used by the asset tests: the atlas descriptions, bitmap-font
// descriptors, decoded images and the test's own name lists.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace assets_test {

std::string gameDir();
std::string testFile(const std::string& name);
// Non-empty, non-comment lines of a text file.
std::vector<std::string> readLines(const std::string& path);
std::string readAll(const std::string& path);
bool exists(const std::string& relativePath);

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};

struct Image {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;  // straight alpha, row by row
    const uint8_t* at(int x, int y) const { return &rgba[(size_t(y) * w + x) * 4]; }
};

// Decodes a PNG or JPEG; an empty image when the file is missing or damaged.
Image loadImage(const std::string& path);
Image crop(const Image& img, const Rect& r);

struct AtlasPage {
    std::string file;  // the description's file under game/textures
    std::string imagePath;
    int width = 0, height = 0;
    std::map<std::string, Rect> regions;  // where each sub-texture's pixels lie on the page
    // Trimmed sub-textures only: the region's place inside the whole canvas (x, y) and the canvas's
    // size (w, h).
    std::map<std::string, Rect> frames;
};

// Both atlas pages; regions by name.
const std::vector<AtlasPage>& atlases();
// The page of a sub-texture, or nullptr; region: the whole canvas, where it would lie on the page
// (a trimmed one reaches past its stored pixels).
const AtlasPage* findTexture(const std::string& name, Rect* region);
// A sub-texture's whole canvas; the trimmed border comes back clear.
Image textureImage(const std::string& name);

struct Font {
    int scaleW = 0, scaleH = 0, lineHeight = 0, base = 0;
    std::string pageFile;
    std::map<int, Rect> glyphs;
};
// Parses an AngelCode text descriptor; an empty font (no glyphs) when it cannot be read.
Font loadFont(const std::string& path);

}  // namespace assets_test
