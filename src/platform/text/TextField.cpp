/*
 * Lays out a text in a box and turns it into meshes only when the result is needed. Setters store
 * the new value and call changed; the getters for layout data and render first call update, which
 * returns at once while dirty_ is false. update fetches the font by name from the BitmapFont
 * registry, arranges the glyphs and builds one mesh per root texture. bounds and hitTest work on
 * the box alone and need no layout.
 */
#include "platform/text/TextField.h"

#include <cmath>
#include <map>

#include "platform/render/Painter.h"
#include "platform/render/Texture.h"
#include "platform/support/Log.h"
#include "platform/text/BitmapFont.h"

namespace pf {

namespace {
double finiteOr(double v, double fallback) { return std::isfinite(v) ? v : fallback; }
}  // namespace

TextField::TextField(double width, double height, std::string text, std::string fontName, double fontSize,
                     uint32_t color)
    : text_(std::move(text)), fontName_(std::move(fontName)), width_(0), height_(0) {
    format_.size = finiteOr(fontSize, 12);
    format_.color = color & 0xffffff;
    setWidth(width);
    setHeight(height);
}

void TextField::setText(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    changed();
}

void TextField::setFontName(const std::string& name) {
    if (name == fontName_) return;
    fontName_ = name;
    changed();
}

void TextField::setFontSize(double size) {
    // A size that is not finite leaves the present one in place, while setLeading and
    // setBigTextSize fall back to 0.
    format_.size = finiteOr(size, format_.size);
    changed();
}

void TextField::setColor(uint32_t rgb) {
    format_.color = rgb & 0xffffff;
    changed();
}

void TextField::setHAlign(const std::string& align) {
    format_.hAlign = TextFormat::parseHAlign(align);
    changed();
}

void TextField::setVAlign(const std::string& align) {
    format_.vAlign = TextFormat::parseVAlign(align);
    changed();
}

void TextField::setLeading(double points) {
    format_.leading = finiteOr(points, 0.0);
    changed();
}

void TextField::setAutoScale(bool on) {
    format_.autoScale = on;
    changed();
}

void TextField::setKerning(bool on) {
    format_.kerning = on;
    changed();
}

void TextField::setEnableColorSwitch(bool on) {
    format_.colorSwitch = on;
    changed();
}

void TextField::setSwitchColorValue(uint32_t rgb) {
    format_.switchColor = rgb & 0xffffff;
    changed();
}

void TextField::setBigTextSize(double size) {
    format_.bigSize = finiteOr(size, 0.0);
    changed();
}

void TextField::setWidth(double w) {
    width_ = std::max(0.0, finiteOr(w, 0.0));
    setTransformationChanged();
    changed();
}

void TextField::setHeight(double h) {
    height_ = std::max(0.0, finiteOr(h, 0.0));
    setTransformationChanged();
    changed();
}

Rectangle TextField::textBounds() {
    update();
    return layout_.bounds;
}

double TextField::fittedFontSize() {
    update();
    return layout_.size;
}

int TextField::numLines() {
    update();
    return layout_.lines;
}

const std::vector<PlacedGlyph>& TextField::glyphs() {
    update();
    return layout_.glyphs;
}

void TextField::update() {
    if (!dirty_) return;
    // Cleared before the look-up, so a missing font is not searched for in every frame; the field
    // stays empty until dirty_ is set again.
    dirty_ = false;
    pages_.clear();
    layout_ = {};
    auto font = BitmapFont::get(fontName_);
    if (!font) {
        // Holds the last name reported, so a text that keeps changing under the same missing font
        // logs one line.
        if (reportedMissingFont_ != fontName_) {
            log("TextField: no bitmap font named \"" + fontName_ + "\"; the text \"" + text_.substr(0, 40) +
                "\" is not drawn");
            reportedMissingFont_ = fontName_;
        }
        return;
    }
    layout_ = TextLayout::arrange(*font, text_, width_, height_, format_);

    // One mesh of quads per page texture, so a one-page font draws in a single batch.
    std::map<const void*, size_t> byRoot;
    std::vector<std::vector<MeshVertex>> vertices;
    std::vector<std::vector<uint16_t>> indices;
    std::vector<std::shared_ptr<Texture>> textures;
    for (const PlacedGlyph& p : layout_.glyphs) {
        const auto& tex = p.glyph->texture;
        if (!tex) continue;
        const void* root = tex->root();
        // A new root takes the next index, which fits because vertices, indices and textures grow
        // together. The first glyph's texture can stand for the whole page, as the vertices carry
        // coordinates within the root.
        auto [it, added] = byRoot.try_emplace(root, vertices.size());
        if (added) {
            vertices.emplace_back();
            indices.emplace_back();
            textures.push_back(tex);
        }
        auto& v = vertices[it->second];
        auto& idx = indices[it->second];
        // Indices have 16 bits: a mesh takes up to 16383 quads, or 65532 vertices, and further
        // glyphs of that page stay in the layout but are not drawn.
        if (v.size() + 4 > 65535) continue;
        const double w = p.glyph->width * p.scale, h = p.glyph->height * p.scale;
        const uint16_t base = uint16_t(v.size());
        const double corners[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
        for (auto& c : corners) {
            MeshVertex mv;
            mv.x = float(p.x + c[0] * w);
            mv.y = float(p.y + c[1] * h);
            const Point uv = tex->rootUV(c[0], c[1]);
            mv.u = float(uv.x);
            mv.v = float(uv.y);
            mv.color = p.color;
            v.push_back(mv);
        }
        // The two triangles share the edge between corners 1 and 2 and together cover the quad.
        // The second quad of a mesh has base 4 and gives 4, 5, 6 and 5, 7, 6.
        idx.insert(idx.end(), {base, uint16_t(base + 1), uint16_t(base + 2), uint16_t(base + 1), uint16_t(base + 3),
                               uint16_t(base + 2)});
    }
    for (size_t i = 0; i < vertices.size(); ++i) {
        auto mesh = std::make_shared<Mesh>(std::move(vertices[i]), std::move(indices[i]));
        mesh->setTexture(textures[i]);
        pages_.push_back(std::move(mesh));
    }
}

Rectangle TextField::bounds(const DisplayObject* targetSpace) const {
    const Matrix m = getTransformationMatrix(targetSpace);
    return m.transformRect(Rectangle(0, 0, width_, height_));
}

DisplayObject* TextField::hitTest(const Point& local) {
    if (!visible() || !touchable() || !hitTestMask(local)) return nullptr;
    // The edges belong to the box, and gaps between letters count as hits, since the glyphs are
    // not consulted.
    return local.x >= 0 && local.y >= 0 && local.x <= width_ && local.y <= height_ ? this : nullptr;
}

void TextField::render(Painter& painter) {
    update();
    for (auto& mesh : pages_) painter.batchMesh(*mesh);
}

}  // namespace pf
