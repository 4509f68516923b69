#include "HeadlessStage.h"

#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureAtlas.h"
#include "platform/support/Log.h"
#include "platform/text/BitmapFont.h"
#include "platform/text/TextField.h"
#include "platform/text/TextLayout.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// A small font: every glyph is 10 by 16 pixels, drawn 1 right and 2 down from its pen position,
// advancing 12; A followed by B is kerned 2 closer. It has no "#" and no "Q".
std::string fontText() {
    std::string s =
        "info face=\"Test\" size=20 bold=0\n"
        "common lineHeight=24 base=18 scaleW=128 scaleH=64 pages=1\n"
        "page id=0 file=\"test_font.png\"\n"
        "chars count=9\n";
    const char* letters = "ABEIPSU";
    for (int i = 0; letters[i]; ++i)
        s += "char id=" + std::to_string(int(letters[i])) + " x=" + std::to_string(i * 12) +
             " y=0 width=10 height=16 xoffset=1 yoffset=2 xadvance=12 page=0 chnl=15\n";
    s += "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=6 page=0 chnl=15\n";
    s += "kernings count=1\nkerning first=65 second=66 amount=-2\n";
    return s;
}

class Text : public ::testing::Test {
protected:
    void SetUp() override {
        pf::setLogQuiet(true);
        previousHook_ = pf::setLogHook([this](const std::string& l) { lines.push_back(l); });
        page = pf::Texture::fromColor(128, 64, 0xffffff);
        font = pf::BitmapFont::parse(fontText(), "test_font", page);
        pf::BitmapFont::registerFont("test_font", font);
    }
    void TearDown() override {
        pf::BitmapFont::unregisterFont("test_font");
        pf::setLogHook(previousHook_);
        pf::setLogQuiet(false);
    }
    int linesMentioning(const std::string& what) const {
        int n = 0;
        for (auto& l : lines) n += l.find(what) != std::string::npos;
        return n;
    }
    pf::TextLayoutResult arrange(const std::string& text, double w, double h, pf::TextFormat f) {
        return pf::TextLayout::arrange(*font, text, w, h, f);
    }
    static pf::TextFormat topLeft(double size) {
        pf::TextFormat f;
        f.size = size;
        f.hAlign = pf::HAlign::Left;
        f.vAlign = pf::VAlign::Top;
        return f;
    }

    std::vector<std::string> lines;
    std::function<void(const std::string&)> previousHook_;
    std::shared_ptr<pf::Texture> page;
    std::shared_ptr<pf::BitmapFont> font;
};

TEST_F(Text, ReadsTheTextAndXmlFormsAlikeInPointsOfThePageScale) {
    EXPECT_DOUBLE_EQ(font->size(), 20);
    EXPECT_DOUBLE_EQ(font->lineHeight(), 24);
    EXPECT_DOUBLE_EQ(font->base(), 18);
    EXPECT_DOUBLE_EQ(font->kerning('A', 'B'), -2);
    ASSERT_NE(font->glyph('B'), nullptr);
    EXPECT_DOUBLE_EQ(font->glyph('B')->texture->width(), 10);

    const std::string xml =
        "<font><info face=\"Test\" size=\"30\"/><common lineHeight=\"36\" base=\"27\"/>"
        "<pages><page id=\"0\" file=\"x.png\"/></pages><chars count=\"1\">"
        "<char id=\"65\" x=\"3\" y=\"0\" width=\"15\" height=\"24\" xoffset=\"0\" yoffset=\"3\" xadvance=\"18\" page=\"0\"/>"
        "</chars></font>";
    // A page at 1.5 pixels per point: every number shrinks by that factor.
    auto scaled = pf::BitmapFont::parse(xml, "scaled", pf::Texture::fromColor(64, 32, 0xffffff, 1.0, 1.5));
    EXPECT_DOUBLE_EQ(scaled->size(), 20);
    EXPECT_DOUBLE_EQ(scaled->lineHeight(), 24);
    ASSERT_NE(scaled->glyph('A'), nullptr);
    EXPECT_DOUBLE_EQ(scaled->glyph('A')->xAdvance, 12);
    EXPECT_DOUBLE_EQ(scaled->glyph('A')->texture->width(), 10);
}

TEST_F(Text, DamagedDescriptionsGiveEmptyFontsAndSkipBadCharactersWithALogLine) {
    auto none = pf::BitmapFont::parse("\x89PNG not a font", "broken", page);
    EXPECT_EQ(none->numGlyphs(), 0u);
    EXPECT_EQ(linesMentioning("broken"), 1);

    std::string outside = fontText() + "char id=90 x=200 y=0 width=10 height=16 xoffset=0 yoffset=0 xadvance=12 page=0\n" +
                          "char id=89 x=0 y=0 width=-3 height=16 page=0\n";
    auto partial = pf::BitmapFont::parse(outside, "partial", page);
    EXPECT_FALSE(partial->hasGlyph('Z'));
    EXPECT_FALSE(partial->hasGlyph('Y'));
    EXPECT_TRUE(partial->hasGlyph('A'));
    EXPECT_EQ(linesMentioning("partial"), 1);  // one line for the font, not one per character
}

// Numbers far beyond an integer's range are clamped or refused before they become whole numbers
// (a glyph used to land on page -2147483648), and a deeply nested XML form costs no recursion.
TEST_F(Text, WildNumbersAndDeepNestingAreReadSafely) {
    const std::string wild = fontText() + "page id=1e300 file=\"far.png\"\n" +
                             "char id=67 x=0 y=0 width=4 height=4 xadvance=5 page=-3e9\n" +
                             "char id=1e300 x=0 y=0 width=4 height=4 xadvance=5 page=0\n" +
                             "kerning first=-1 second=65 amount=1\n" + "kerning first=65 second=1e20 amount=1\n";
    auto font = pf::BitmapFont::parse(wild, "wild", page);
    EXPECT_TRUE(font->hasGlyph('A'));
    EXPECT_FALSE(font->hasGlyph('C'));
    EXPECT_EQ(font->numGlyphs(), 8u);
    EXPECT_DOUBLE_EQ(font->kerning('A', 'B'), -2);
    EXPECT_EQ(linesMentioning("wild"), 2);  // the far page is missing, and one line for what was skipped

    std::string deep = "<font><info size=\"20\"/><common lineHeight=\"24\" base=\"18\"/>";
    for (int i = 0; i < pf::Xml::kMaxDepth - 2; ++i) deep += "<x>";
    deep += "<char id=\"65\" width=\"0\" height=\"0\" xadvance=\"9\"/>";
    for (int i = 0; i < pf::Xml::kMaxDepth - 2; ++i) deep += "</x>";
    deep += "<pages><page id=\"0\" file=\"x.png\"/></pages></font>";
    auto nested = pf::BitmapFont::parse(deep, "nested", page);
    ASSERT_TRUE(nested->hasGlyph('A'));
    EXPECT_DOUBLE_EQ(nested->glyph('A')->xAdvance, 9);
}

TEST_F(Text, FontFilesTakeTheirPageFromTheAtlasAndNeverReachOutsideTheirFolder) {
    const auto dir = std::filesystem::temp_directory_path() / "fw_text_fonts";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "test_font.fnt") << fontText();
    std::string escaping = fontText();
    escaping.replace(escaping.find("test_font.png"), 13, "../../etc/x.png");
    std::ofstream(dir / "escaping.fnt") << escaping;

    pf::TextureAtlas atlas(pf::Texture::fromColor(256, 128, 0xffffff), R"(<TextureAtlas>
        <SubTexture name="test_font" x="128" y="64" width="128" height="64"/></TextureAtlas>)");
    auto fromAtlas = pf::BitmapFont::fromFile((dir / "test_font.fnt").string(), &atlas);
    EXPECT_EQ(fromAtlas->name(), "test_font");
    ASSERT_NE(fromAtlas->glyph('A'), nullptr);
    EXPECT_EQ(fromAtlas->glyph('A')->texture->root(), atlas.texture()->root());

    auto escaped = pf::BitmapFont::fromFile((dir / "escaping.fnt").string());
    EXPECT_EQ(linesMentioning("../../etc/x.png"), 1);  // refused and logged: the placeholder stands in
    EXPECT_FALSE(escaped->hasGlyph('E'));              // whose 20 points hold no glyph past x 20
    auto missing = pf::BitmapFont::fromFile((dir / "absent.fnt").string());
    EXPECT_EQ(missing->numGlyphs(), 0u);
    std::filesystem::remove_all(dir);
}

TEST_F(Text, TwoLinesWithKerningSpacingSizeAndAlignment) {
    auto r = arrange("AB\nBA", 200, 100, topLeft(20));
    ASSERT_EQ(r.glyphs.size(), 4u);
    EXPECT_EQ(r.lines, 2);
    EXPECT_DOUBLE_EQ(r.glyphs[0].x, 1);
    EXPECT_DOUBLE_EQ(r.glyphs[1].x, 12 - 2 + 1);  // kerned
    EXPECT_DOUBLE_EQ(r.glyphs[0].y, 2);
    EXPECT_DOUBLE_EQ(r.glyphs[2].y, 24 + 2);  // second line one line height down
    EXPECT_DOUBLE_EQ(r.glyphs[3].x, 12 + 1);  // B then A: no kerning pair

    // Double size doubles everything; negative leading pulls the second line up.
    auto big = arrange("AB\nBA", 200, 100, topLeft(40));
    EXPECT_DOUBLE_EQ(big.glyphs[2].y, 48 + 4);
    EXPECT_DOUBLE_EQ(big.glyphs[1].x, 2 * 11);
    auto tight = topLeft(20);
    tight.leading = -8;
    EXPECT_DOUBLE_EQ(arrange("AB\nBA", 200, 100, tight).glyphs[2].y, 24 - 8 + 2);

    // Centred in both directions: each line in the middle of the box, the block too.
    pf::TextFormat centred;
    centred.size = 20;
    auto c = arrange("AB\nBAAB", 200, 100, centred);
    const double line1 = 10 + 1 + 10, line2 = 12 * 3 + 1 + 10 - 2;  // right edges of the last glyphs
    EXPECT_DOUBLE_EQ(c.glyphs[0].x, (200 - line1) / 2 + 1);
    EXPECT_DOUBLE_EQ(c.glyphs[2].x, (200 - line2) / 2 + 1);
    EXPECT_DOUBLE_EQ(c.glyphs[0].y, (100 - 48) / 2.0 + 2);
    EXPECT_DOUBLE_EQ(c.bounds.y, (100 - 48) / 2.0 + 2);
    EXPECT_DOUBLE_EQ(c.bounds.height, 24 + 16);
}

TEST_F(Text, LongLinesBreakAtSpacesAndAutoScaleShrinksToFit) {
    auto wrapped = arrange("AB BA", 40, 100, topLeft(20));
    ASSERT_EQ(wrapped.lines, 2);
    EXPECT_DOUBLE_EQ(wrapped.glyphs[2].x, 1);  // "BA" starts the second line
    EXPECT_DOUBLE_EQ(wrapped.glyphs[2].y, 26);

    // Eight letters (four kerned pairs) reach 87 points at size 20; the box is 50 wide. A word is
    // never broken inside: the whole text shrinks until it fits across, with or without autoScale.
    auto f = topLeft(20);
    for (bool autoScale : {false, true}) {
        f.autoScale = autoScale;
        auto shrunk = arrange("ABABABAB", 50, 30, f);
        EXPECT_EQ(shrunk.lines, 1) << autoScale;
        EXPECT_DOUBLE_EQ(shrunk.size, 11) << autoScale;  // 87 x 11 / 20 fits, 87 x 12 / 20 does not
        EXPECT_LE(shrunk.bounds.right(), 50);
    }
    // A size far beyond any screen (a damaged font's own size, say) starts from the largest one and
    // still shrinks a point at a time to the same fit, in bounded time.
    f.autoScale = false;
    f.size = 1e8;
    EXPECT_DOUBLE_EQ(arrange("ABABABAB", 50, 30, f).size, 11);
    EXPECT_EQ(linesMentioning("laid out at"), 1);
    f.size = 20;
    // Two words break at their space first and shrink only as far as the longer word needs.
    auto twoWords = arrange("PAUSE\nABABABAB SUB", 50, 30, f);
    EXPECT_EQ(twoWords.lines, 3);
    EXPECT_DOUBLE_EQ(twoWords.size, 11);
    // Without autoScale the height does not shrink the text; with it, it does.
    EXPECT_DOUBLE_EQ(arrange("AB\nBA\nAB", 50, 30, f).size, 20);
    f.autoScale = true;
    EXPECT_LT(arrange("AB\nBA\nAB", 50, 30, f).size, 20);
    // Text that fits keeps its size.
    EXPECT_DOUBLE_EQ(arrange("AB", 50, 30, f).size, 20);
}

// A negative line spacing draws lines together only until their glyphs would touch, and a shrinking
// text keeps every glyph inside its box (a price over its currency on a button).
TEST_F(Text, LinesNeverReachIntoEachOtherAndShrunkTextStaysInsideItsBox) {
    auto f = topLeft(20);
    f.leading = -10;  // glyphs stand 2 to 18 in a 24-point line: lines may come 6 closer, not 10
    auto r = arrange("AB\nBA", 100, 0, f);
    ASSERT_EQ(r.glyphs.size(), 4u);
    EXPECT_DOUBLE_EQ(r.glyphs[2].y, r.glyphs[0].y + 16);
    f.leading = -4;  // within what the glyphs allow, the spacing is kept
    EXPECT_DOUBLE_EQ(arrange("AB\nBA", 100, 0, f).glyphs[2].y, 2 + 24 - 4);

    f.leading = -10;
    f.autoScale = true;
    f.vAlign = pf::VAlign::Center;
    for (double h : {51.0, 30.0, 20.0}) {
        auto fit = arrange("ABAB\nSUB", 60, h, f);
        EXPECT_GE(fit.bounds.y, -1e-9) << h;
        EXPECT_LE(fit.bounds.bottom(), h + 1e-9) << h;
        EXPECT_LE(fit.bounds.right(), 60 + 1e-9) << h;
        for (size_t i = 0; i < fit.glyphs.size(); ++i)
            for (size_t j = i + 1; j < fit.glyphs.size(); ++j) {
                const auto& a = fit.glyphs[i];
                const auto& b = fit.glyphs[j];
                const pf::Rectangle ra(a.x, a.y, a.glyph->width * a.scale, a.glyph->height * a.scale);
                const pf::Rectangle rb(b.x, b.y, b.glyph->width * b.scale, b.glyph->height * b.scale);
                EXPECT_TRUE(ra.intersection(rb).isEmpty()) << h << ": glyphs " << i << " and " << j;
            }
    }
}

TEST_F(Text, HighlightedSpansDropTheMarksAndTakeTheirColourAndSize) {
    auto f = topLeft(19);
    f.color = 0xffffff;
    f.colorSwitch = true;
    f.switchColor = 0xffff00;
    f.bigSize = 24;
    auto r = arrange("PAUSE\n #II#", 200, 100, f);
    ASSERT_EQ(r.glyphs.size(), 7u);  // no "#" and no space is drawn
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(r.glyphs[i].color, 0xffffffu);
        EXPECT_DOUBLE_EQ(r.glyphs[i].scale, 19.0 / 20);
    }
    for (int i = 5; i < 7; ++i) {
        EXPECT_EQ(r.glyphs[i].color, 0xffff00u);
        EXPECT_DOUBLE_EQ(r.glyphs[i].scale, 24.0 / 20);
    }
    EXPECT_EQ(linesMentioning("'#'"), 0);

    // Without marks the switch changes nothing.
    auto plain = f;
    plain.colorSwitch = false;
    auto a = arrange("PAUSE", 200, 100, f), b = arrange("PAUSE", 200, 100, plain);
    ASSERT_EQ(a.glyphs.size(), b.glyphs.size());
    for (size_t i = 0; i < a.glyphs.size(); ++i) EXPECT_DOUBLE_EQ(a.glyphs[i].x, b.glyphs[i].x);
}

TEST_F(Text, AnEscapedMarkIsACharacterAndLeavesTheSpansAlone) {
    auto f = topLeft(20);
    f.color = 0xffffff;
    f.colorSwitch = true;
    f.switchColor = 0xffff00;
    EXPECT_EQ(pf::TextFormat::literal("A#B\\"), "A\\#B\\\\");
    // "#A" + a name holding "#" + "B#": the whole span stays highlighted and the name's "#" is looked
    // up as a glyph (this font has none, so it is reported once and skipped).
    auto r = arrange("#A" + pf::TextFormat::literal("#") + "B#I", 200, 100, f);
    ASSERT_EQ(r.glyphs.size(), 3u);
    EXPECT_EQ(r.glyphs[0].color, 0xffff00u);
    EXPECT_EQ(r.glyphs[1].color, 0xffff00u);
    EXPECT_EQ(r.glyphs[2].color, 0xffffffu);
    EXPECT_EQ(linesMentioning("'#'"), 1);
}

TEST_F(Text, AMissingCharacterIsSkippedWithOneLogLinePerFontAndCharacter) {
    auto r = arrange("AQQB", 200, 100, topLeft(20));
    arrange("QA", 200, 100, topLeft(20));
    ASSERT_EQ(r.glyphs.size(), 2u);
    EXPECT_DOUBLE_EQ(r.glyphs[1].x, 12 - 2 + 1);  // B right after A, still kerned
    EXPECT_EQ(linesMentioning("'Q'"), 1);
    EXPECT_EQ(linesMentioning("test_font"), 1);
}

TEST_F(Text, FieldsMeasureTheirBoxAndGlyphSpritesHoldOneChildPerGlyph) {
    pf::TextField field(120, 40, "AB", "test_font", 20, 0xff0000);
    EXPECT_DOUBLE_EQ(field.bounds(&field).width, 120);
    EXPECT_DOUBLE_EQ(field.textBounds().width, 20);  // from A's left edge at 1 to B's right at 21
    field.setText("A");
    EXPECT_DOUBLE_EQ(field.textBounds().width, 10);
    EXPECT_EQ(field.glyphs()[0].color, 0xff0000u);

    pf::TextField orphan(100, 20, "AB", "no_such_font", 20);
    EXPECT_TRUE(orphan.glyphs().empty());
    orphan.setText("BA");
    EXPECT_TRUE(orphan.glyphs().empty());
    EXPECT_EQ(linesMentioning("no_such_font"), 1);

    pf::TextFormat f;
    f.size = 40;
    f.letterSpacing = 1.5;
    auto sprite = font->createSprite(120, 50, "A BQ", f);
    ASSERT_EQ(sprite->numChildren(), 2);
    auto a = sprite->getChildAt(0), b = sprite->getChildAt(1);
    EXPECT_DOUBLE_EQ(b->x() - a->x(), (12 + 6) * 2 * 1.5);
    EXPECT_DOUBLE_EQ(a->scaleX(), 1.0);  // the holder; its image carries the glyph's scale
    auto image = std::dynamic_pointer_cast<pf::DisplayObjectContainer>(a)->getChildAt(0);
    EXPECT_DOUBLE_EQ(image->scaleX(), 2.0);
    EXPECT_EQ(a->name(), "A");
}

// Letter-by-letter texts animate each glyph child's scale and position. At scale 1 (and below,
// about its own middle) no glyph reaches into another's place, on one line or several.
TEST_F(Text, GlyphSpriteChildrenNeverOverlapAtAnyScaleUpToOne) {
    struct Case {
        const char* text;
        double width, height, size, spacing;
    };
    const Case cases[] = {{"ABE PIUS", 120, 40, 45, 1.4}, {"ABE PIUS", 120, 40, 14, 1.0}, {"SUB", 120, 40, 28, 1.05}, {"PA BE SU", 40, 60, 20, 1.0}};
    for (const Case& c : cases) {
        pf::TextFormat f;
        f.size = c.size;
        f.letterSpacing = c.spacing;
        auto sprite = font->createSprite(c.width, c.height, c.text, f);
        for (double scale : {1.0, 0.5, 0.1}) {
            std::vector<pf::Rectangle> boxes;
            for (int i = 0; i < sprite->numChildren(); ++i) {
                auto child = sprite->getChildAt(i);
                child->setScaleX(scale);
                child->setScaleY(scale);
                boxes.push_back(child->bounds(sprite.get()));
            }
            for (size_t i = 0; i < boxes.size(); ++i)
                for (size_t j = i + 1; j < boxes.size(); ++j)
                    EXPECT_TRUE(boxes[i].intersection(boxes[j]).isEmpty())
                        << c.text << " glyphs " << i << " and " << j << " at scale " << scale;
        }
        // Every glyph stays inside the box across.
        for (int i = 0; i < sprite->numChildren(); ++i) {
            const pf::Rectangle r = sprite->getChildAt(i)->bounds(sprite.get());
            EXPECT_GE(r.x, -1e-9) << c.text;
            EXPECT_LE(r.right(), c.width + 1e-9) << c.text;
        }
    }
}

TEST_F(Text, FieldsDrawTheirGlyphsInOneBatchPerPage) {
    HeadlessStage hs;
    ASSERT_TRUE(hs.hasGraphics());
    auto red = std::make_shared<pf::TextField>(200, 100, "EEE", "test_font", 40, 0xff0000);
    red->setHAlign("left");
    red->setVAlign("top");
    auto green = std::make_shared<pf::TextField>(200, 100, "I", "test_font", 40, 0x00ff00);
    green->setY(200);
    hs.stage().addChild(red);
    hs.stage().addChild(green);
    hs.step();
    // The first glyph covers (2, 4) to (22, 36).
    EXPECT_TRUE(hs.pixelNear(12, 20, 0xff0000));
    EXPECT_TRUE(hs.pixelNear(12, 60, 0x000000));
    EXPECT_TRUE(hs.pixelNear(100, 250, 0x00ff00));
    EXPECT_EQ(hs.drawCount(), 1);
}

}  // namespace
