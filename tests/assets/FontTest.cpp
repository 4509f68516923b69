// The bitmap fonts: every character of the game's visible texts exists in the font that shows it, and
// each descriptor agrees with its page.
#include "AssetFiles.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>

using namespace assets_test;

namespace {

// Checks the bitmap fonts from three sides: the listed texts against the glyphs of the font that
// draws them, two fonts against the whole printable range, and each descriptor against its page
// image. The tests turn a font name into a path with fontPath, which sends font_preloader to its
// own folder, and read it with loadFont. The first test reduces a text to its drawn characters
// before it looks for glyphs.
std::string fontPath(const std::string& name) {
    return gameDir() + (name == "font_preloader" ? "/preloader/" : "/textures/") + name + ".fnt";
}

// The characters a text draws: line breaks and highlight marks are not drawn, N stands for digits.
std::set<char> drawnCharacters(const std::string& text) {
    std::set<char> out;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // A line break is stored as two characters, a backslash and an n, and both are skipped. A
        // backslash before another character, or at the end, counts as drawn.
        if (c == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            ++i;
            continue;
        }
        if (c == '#') continue;
        // N is a placeholder only when no letter touches it: "N/N" gives the ten digits and a
        // slash, "NEW" gives its own letters. The casts are needed because isalpha is undefined
        // for negative char values.
        bool alone = c == 'N' && (i == 0 || !std::isalpha(static_cast<unsigned char>(text[i - 1]))) &&
                     (i + 1 >= text.size() || !std::isalpha(static_cast<unsigned char>(text[i + 1])));
        if (alone) {
            for (char d = '0'; d <= '9'; ++d) out.insert(d);
            continue;
        }
        out.insert(c);
    }
    return out;
}

}  // namespace

TEST(Fonts, EveryVisibleTextIsCoveredByItsFont) {
    std::map<std::string, Font> fonts;
    int texts = 0;
    for (const std::string& line : readLines(testFile("visible_texts.txt"))) {
        size_t tab = line.find('\t');
        ASSERT_NE(tab, std::string::npos) << line;
        std::string font = line.substr(0, tab), text = line.substr(tab + 1);
        // A font is loaded at its first text and kept, so the map's final size is the number of
        // distinct fonts named.
        if (!fonts.count(font)) fonts[font] = loadFont(fontPath(font));
        const Font& f = fonts[font];
        ASSERT_FALSE(f.glyphs.empty()) << font << " unreadable";
        ++texts;
        std::string missing;
        // The cast keeps a byte above 127 from becoming a negative glyph id where char is signed.
        for (char c : drawnCharacters(text))
            if (!f.glyphs.count(static_cast<unsigned char>(c))) missing += c;
        EXPECT_TRUE(missing.empty()) << font << " lacks \"" << missing << "\" for \"" << text << "\"";
    }
    // A shortened list would otherwise pass with little or nothing checked.
    EXPECT_GT(texts, 150);
    EXPECT_EQ(fonts.size(), 6u);
}

TEST(Fonts, TextFontsCoverPrintableAscii) {
    // Player names and alert messages are shown as given, so these two take any printable character.
    for (const char* name : {"font_silver", "font_flat"}) {
        Font f = loadFont(fontPath(name));
        // From the space to the tilde, 95 characters; 0x7F is the delete control code and stays
        // out.
        for (int c = 0x20; c < 0x7F; ++c) EXPECT_TRUE(f.glyphs.count(c)) << name << " lacks " << char(c);
    }
}

TEST(Fonts, DescriptorsAgreeWithTheirPages) {
    for (const char* name : {"font_silver", "font_flat", "font_colors", "font_bigNumbers", "font_bigNumbersSilver",
                             "font_preloader"}) {
        SCOPED_TRACE(name);
        std::string path = fontPath(name);
        Font f = loadFont(path);
        ASSERT_FALSE(f.glyphs.empty());
        EXPECT_GT(f.lineHeight, 0);
        EXPECT_GT(f.base, 0);
        EXPECT_LE(f.base, f.lineHeight);
        // The page name is relative to the descriptor's folder, so the path is cut just after its
        // last slash.
        Image page = loadImage(path.substr(0, path.rfind('/') + 1) + f.pageFile);
        ASSERT_GT(page.w, 0) << "page " << f.pageFile;
        EXPECT_EQ(page.w, f.scaleW);
        EXPECT_EQ(page.h, f.scaleH);
        for (auto& [id, r] : f.glyphs) {
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= f.scaleW && r.y + r.h <= f.scaleH) << "glyph " << id;
            // A space draws nothing, so it alone may have an empty rectangle.
            if (id != ' ') {
                EXPECT_GT(r.w * r.h, 0) << "glyph " << id << " is empty";
            }
        }
    }
}
