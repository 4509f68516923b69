#pragma once
// A box of bitmap-font text: the text laid out in width by height points with a font named in the
// registry, at a size scaled from the font's own, in a colour, aligned in both directions, over
// several lines with adjustable line spacing, optionally shrunk to fit, with highlighted spans
// between "#" characters when enableColorSwitch is on. Its bounds are the box; textBounds() gives
// the drawn glyphs'. It lays the text out again only when something changed, at the latest when it
// is drawn or measured. Owned by its parent like any display object.
#include <memory>
#include <string>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/display/Mesh.h"
#include "platform/text/TextFormat.h"
#include "platform/text/TextLayout.h"

namespace pf {

class BitmapFont;

class TextField : public DisplayObject {
public:
    TextField(double width, double height, std::string text = "", std::string fontName = "", double fontSize = 12,
              uint32_t color = 0x000000);

    const std::string& text() const { return text_; }
    void setText(const std::string& text);
    const std::string& fontName() const { return fontName_; }
    void setFontName(const std::string& name);
    double fontSize() const { return format_.size; }
    void setFontSize(double size);
    uint32_t color() const { return format_.color; }
    void setColor(uint32_t rgb);
    std::string hAlign() const { return TextFormat::name(format_.hAlign); }
    void setHAlign(const std::string& align);
    std::string vAlign() const { return TextFormat::name(format_.vAlign); }
    void setVAlign(const std::string& align);
    // Extra points between lines (negative: closer).
    double leading() const { return format_.leading; }
    void setLeading(double points);
    bool autoScale() const { return format_.autoScale; }
    void setAutoScale(bool on);
    bool kerning() const { return format_.kerning; }
    void setKerning(bool on);

    // Highlighted spans: text between two "#" is drawn in switchColorValue at bigTextSize.
    bool enableColorSwitch() const { return format_.colorSwitch; }
    void setEnableColorSwitch(bool on);
    uint32_t switchColorValue() const { return format_.switchColor; }
    void setSwitchColorValue(uint32_t rgb);
    double bigTextSize() const { return format_.bigSize; }
    void setBigTextSize(double size);

    // The box. These set the box itself rather than scaling the field.
    double boxWidth() const { return width_; }
    double boxHeight() const { return height_; }
    void setWidth(double w);
    void setHeight(double h);

    // The drawn glyphs' bounds in the field's own space, the size used after shrinking, the lines.
    Rectangle textBounds();
    double fittedFontSize();
    int numLines();
    const std::vector<PlacedGlyph>& glyphs();

    Rectangle bounds(const DisplayObject* targetSpace) const override;
    DisplayObject* hitTest(const Point& local) override;
    void render(Painter& painter) override;

private:
    void changed() {
        dirty_ = true;
        setRequiresRedraw();
    }
    void update();

    std::string text_;
    std::string fontName_;
    TextFormat format_;
    double width_;
    double height_;
    bool dirty_ = true;
    std::string reportedMissingFont_;
    TextLayoutResult layout_;
    std::vector<std::shared_ptr<Mesh>> pages_;
};

}  // namespace pf
