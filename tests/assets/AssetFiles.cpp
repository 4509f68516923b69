/*
 * Gives the asset tests their view of the package: text is read by line or whole, images are
 * decoded to tightly packed RGBA, and atlas descriptions are parsed into regions and frames.
 * atlases() loads the descriptions once, findTexture searches them by name, and textureImage joins
 * that lookup with loadImage and crop to rebuild a trimmed picture. Unreadable files give empty
 * values instead of errors, so callers check sizes or counts first.
 */
#include "AssetFiles.h"

#include <SDL.h>
#include <SDL_image.h>
#include <pugixml.hpp>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace assets_test {

std::string gameDir() { return std::string(FW_PACKAGE_DIR) + "/game"; }

std::string testFile(const std::string& name) { return std::string(FW_TEST_SOURCE_DIR) + "/assets/" + name; }

std::vector<std::string> readLines(const std::string& path) {
    std::vector<std::string> out;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') out.push_back(line);
    return out;
}

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool exists(const std::string& relativePath) { return std::filesystem::is_regular_file(gameDir() + "/" + relativePath); }

Image loadImage(const std::string& path) {
    Image img;
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw) return img;
    // RGBA32 fixes the byte order in memory as R, G, B, A on either endianness, so at(x, y)[3] is
    // the alpha.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!s) return img;
    img.w = s->w;
    img.h = s->h;
    img.rgba.resize(size_t(img.w) * img.h * 4);
    // Copied row by row because the surface's pitch may be larger than w * 4.
    for (int y = 0; y < img.h; ++y)
        std::memcpy(&img.rgba[size_t(y) * img.w * 4], static_cast<uint8_t*>(s->pixels) + size_t(y) * s->pitch,
                    size_t(img.w) * 4);
    SDL_FreeSurface(s);
    return img;
}

Image crop(const Image& img, const Rect& r) {
    Image out;
    // A rectangle that reaches past the image gives an empty result, which callers notice by w ==
    // 0, not a shortened one.
    if (r.x < 0 || r.y < 0 || r.x + r.w > img.w || r.y + r.h > img.h) return out;
    out.w = r.w;
    out.h = r.h;
    out.rgba.resize(size_t(r.w) * r.h * 4);
    for (int y = 0; y < r.h; ++y)
        std::memcpy(&out.rgba[size_t(y) * r.w * 4], img.at(r.x, r.y + y), size_t(r.w) * 4);
    return out;
}

const std::vector<AtlasPage>& atlases() {
    // Built on first use and kept for the whole run, so the page pointers that findTexture hands
    // out stay valid.
    static const std::vector<AtlasPage> pages = [] {
        std::vector<AtlasPage> out;
        for (const char* base : {"textures1_4", "textures2_10"}) {
            AtlasPage page;
            page.file = std::string(base) + ".xml";
            pugi::xml_document doc;
            if (doc.load_file((gameDir() + "/textures/" + page.file).c_str())) {
                pugi::xml_node root = doc.child("TextureAtlas");
                page.imagePath = root.attribute("imagePath").as_string();
                for (auto n : root.children("SubTexture")) {
                    const std::string name = n.attribute("name").as_string();
                    page.regions[name] = {n.attribute("x").as_int(), n.attribute("y").as_int(), n.attribute("width").as_int(),
                                          n.attribute("height").as_int()};
                    // The description stores the canvas offset negated: frameX = -4 means the
                    // region starts 4 pixels into its canvas, hence the sign change.
                    if (n.attribute("frameWidth"))
                        page.frames[name] = {-n.attribute("frameX").as_int(), -n.attribute("frameY").as_int(),
                                             n.attribute("frameWidth").as_int(), n.attribute("frameHeight").as_int()};
                }
            }
            // Decoded only for its size; width and height stay 0 when the image cannot be read.
            SDL_Surface* s = IMG_Load((gameDir() + "/textures/" + page.imagePath).c_str());
            if (s) {
                page.width = s->w;
                page.height = s->h;
                SDL_FreeSurface(s);
            }
            out.push_back(page);
        }
        return out;
    }();
    return pages;
}

const AtlasPage* findTexture(const std::string& name, Rect* region) {
    for (const AtlasPage& page : atlases()) {
        auto it = page.regions.find(name);
        if (it != page.regions.end()) {
            if (region) {
                *region = it->second;
                // Steps back from the stored pixels to the canvas corner: a 20 x 10 region at
                // (100, 50) with frame (4, 3, 30, 16) becomes (96, 47, 30, 16). The result may
                // overlap neighbours or start below 0.
                auto f = page.frames.find(name);
                if (f != page.frames.end())
                    *region = {region->x - f->second.x, region->y - f->second.y, f->second.w, f->second.h};
            }
            return &page;
        }
    }
    return nullptr;
}

Image textureImage(const std::string& name) {
    // Decoded pages are kept by path, so asking for many textures decodes a page once.
    static std::map<std::string, Image> pages;
    const AtlasPage* page = findTexture(name, nullptr);
    if (!page) return {};
    auto it = pages.find(page->imagePath);
    if (it == pages.end()) it = pages.emplace(page->imagePath, loadImage(gameDir() + "/textures/" + page->imagePath)).first;
    Image stored = crop(it->second, page->regions.at(name));
    auto f = page->frames.find(name);
    if (f == page->frames.end() || stored.w == 0) return stored;
    const Rect& frame = f->second;
    // A frame that does not hold the whole region would make the copy below write outside the
    // canvas.
    if (frame.x < 0 || frame.y < 0 || frame.x + stored.w > frame.w || frame.y + stored.h > frame.h) return {};
    Image whole;
    whole.w = frame.w;
    whole.h = frame.h;
    whole.rgba.assign(size_t(whole.w) * whole.h * 4, 0);
    // With a canvas 30 wide and frame offset (4, 3), the first stored pixel lands at byte (3 * 30
    // + 4) * 4 = 376.
    for (int y = 0; y < stored.h; ++y)
        std::memcpy(&whole.rgba[(size_t(frame.y + y) * whole.w + frame.x) * 4], stored.at(0, y), size_t(stored.w) * 4);
    return whole;
}

namespace {
int field(const std::string& line, const std::string& key) {
    // The space before and the = after the key keep "x" from matching "xoffset=". A missing key
    // reads as 0.
    size_t p = line.find(" " + key + "=");
    if (p == std::string::npos) return 0;
    return std::atoi(line.c_str() + p + key.size() + 2);
}
}  // namespace

Font loadFont(const std::string& path) {
    Font f;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        // rfind at position 0 is a prefix test; the space after each word keeps a "chars count="
        // line out of the char branch.
        if (line.rfind("common ", 0) == 0) {
            f.scaleW = field(line, "scaleW");
            f.scaleH = field(line, "scaleH");
            f.lineHeight = field(line, "lineHeight");
            f.base = field(line, "base");
        } else if (line.rfind("page ", 0) == 0) {
            size_t q = line.find("file=\"");
            if (q != std::string::npos) f.pageFile = line.substr(q + 6, line.find('"', q + 6) - q - 6);
        } else if (line.rfind("char ", 0) == 0) {
            f.glyphs[field(line, "id")] = {field(line, "x"), field(line, "y"), field(line, "width"), field(line, "height")};
        }
    }
    return f;
}

}  // namespace assets_test
