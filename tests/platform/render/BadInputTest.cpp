/*
 * Feeds missing, damaged and oversized images and atlas descriptions to the loaders and expects a
 * usable fallback instead of a failure. Images fall back to the one shared placeholder texture,
 * compared by pointer, and atlases to an object with no regions. A log capture in each test
 * collects the messages, so that a fallback can also be checked for naming the file at fault. No
 * stage is needed.
 */
#include "platform/render/Texture.h"
#include "platform/render/TextureAtlas.h"
#include "platform/support/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Collects log lines for as long as it is in scope. The hook holds a pointer to this object, so
// the destructor has to remove it before the vector goes away.
struct LogCapture {
    std::vector<std::string> lines;
    LogCapture() {
        pf::setLogQuiet(true);
        pf::setLogHook([this](const std::string& l) { lines.push_back(l); });
    }
    ~LogCapture() {
        pf::setLogHook(nullptr);
        pf::setLogQuiet(false);
    }
    // Both strings must occur in the same line; two lines with one each do not count.
    bool any(const std::string& a, const std::string& b) const {
        for (auto& l : lines)
            if (l.find(a) != std::string::npos && l.find(b) != std::string::npos) return true;
        return false;
    }
};

std::string writeFile(const std::string& name, const std::string& content) {
    auto dir = std::filesystem::temp_directory_path() / "fw-core-tests";
    std::filesystem::create_directories(dir);
    std::string path = (dir / name).string();
    // Binary mode keeps line-ending bytes as given. The temporary stream closes at the end of the
    // statement, so the file is complete before its path is returned.
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

}  // namespace

TEST(BadInput, MissingOrDamagedImagesGiveThePlaceholderAndNameTheFile) {
    LogCapture log;
    auto missing = pf::Texture::fromFile("/nonexistent/picture.png", 1.5);
    EXPECT_EQ(missing, pf::Texture::placeholder());
    EXPECT_TRUE(log.any("/nonexistent/picture.png", "placeholder"));
    std::string junk = writeFile("junk.png", "\x89PNG\r\n\x1a\nnot really");
    EXPECT_EQ(pf::Texture::fromFile(junk), pf::Texture::placeholder());
    EXPECT_TRUE(log.any("junk.png", "placeholder"));
    EXPECT_DOUBLE_EQ(pf::Texture::placeholder()->width(), 20);
    // Here the size is out of range and the pixel pointer is null, and the result is still the
    // placeholder.
    EXPECT_EQ(pf::Texture::fromPixels(-4, 100000, nullptr), pf::Texture::placeholder());
}

TEST(BadInput, DamagedAtlasDescriptionsGiveNoRegionsAndBadRegionsAreSkipped) {
    LogCapture log;
    auto tex = pf::Texture::fromColor(64, 64, 0xffffff);
    struct Case {
        const char* xml;
        size_t regions;
    };
    // The last case holds four regions: one without a name, one with a negative width, one whose x
    // is not a number, and a good one. Only the good one counts, so a bad region does not cost its
    // neighbours.
    const Case cases[] = {
        {"<TextureAtlas><SubTexture name=\"a\" x=\"0\" y=\"0\" width=\"8\" height=\"8\"/>", 0},  // unclosed
        {"<Other/>", 0},
        {"", 0},
        {"<TextureAtlas><SubTexture x=\"0\" y=\"0\" width=\"8\" height=\"8\"/>"
         "<SubTexture name=\"neg\" x=\"0\" y=\"0\" width=\"-8\" height=\"8\"/>"
         "<SubTexture name=\"nan\" x=\"nan\" y=\"0\" width=\"8\" height=\"8\"/>"
         "<SubTexture name=\"ok\" x=\"8\" y=\"0\" width=\"8\" height=\"8\" frameX=\"-1\" frameY=\"-1\" frameWidth=\"10\" frameHeight=\"10\"/>"
         "</TextureAtlas>",
         1},
    };
    for (const Case& c : cases) {
        pf::TextureAtlas atlas(tex, c.xml, "case.xml");
        EXPECT_EQ(atlas.size(), c.regions) << c.xml;
    }
    EXPECT_TRUE(log.any("case.xml", "damaged"));
    pf::TextureAtlas good(tex, cases[3].xml);
    ASSERT_TRUE(good.getTexture("ok"));
    // The width comes from frameWidth, 10, and not from the 8 pixels the region covers in the
    // sheet.
    EXPECT_DOUBLE_EQ(good.getTexture("ok")->width(), 10);

    auto fromFiles = pf::TextureAtlas::fromFiles("/nonexistent/sheet.png", "/nonexistent/sheet.xml", 1.5);
    EXPECT_EQ(fromFiles->size(), 0u);
    EXPECT_EQ(fromFiles->texture(), pf::Texture::placeholder());
    EXPECT_TRUE(log.any("/nonexistent/sheet.xml", "atlas"));
    // A deeply nested or oversized description is bounded, not followed.
    std::string deep = "<TextureAtlas>";
    // None of the 200000 elements is closed; a parser that recursed once per level could run out
    // of stack here.
    for (int i = 0; i < 200000; ++i) deep += "<a>";
    pf::TextureAtlas nested(tex, deep, "deep.xml");
    EXPECT_EQ(nested.size(), 0u);
    // One byte above the limit is enough to be refused.
    pf::TextureAtlas huge(tex, std::string(pf::TextureAtlas::kMaxXmlBytes + 1, ' '), "huge.xml");
    EXPECT_TRUE(log.any("huge.xml", "too large"));
}
