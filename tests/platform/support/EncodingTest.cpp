/*
 * Checks three string helpers against tables of inputs and expected results: Base64 and URL coding
 * in both directions, and the cleaning of relative paths. Input that cannot be decoded or accepted
 * comes back as an empty optional, which keeps it apart from a valid empty string.
 */
#include "platform/support/Base64.h"
#include "platform/support/Log.h"
#include "platform/support/RelativePath.h"
#include "platform/support/UrlCoding.h"

#include <gtest/gtest.h>

namespace {

struct Base64Case {
    std::string bytes;
    std::string padded;
    std::string unpadded;
};

TEST(Base64, EncodesAndDecodesWithAndWithoutPadding) {
    // Strings with high or zero bytes are built with an explicit length, because a zero byte would
    // otherwise end the literal early.
    const std::vector<Base64Case> cases = {
        {"", "", ""},
        {"f", "Zg==", "Zg"},
        {"fo", "Zm8=", "Zm8"},
        {"foo", "Zm9v", "Zm9v"},
        {"foob", "Zm9vYg==", "Zm9vYg"},
        {"fooba", "Zm9vYmE=", "Zm9vYmE"},
        {"foobar", "Zm9vYmFy", "Zm9vYmFy"},
        // The two characters that differ between the standard and the URL alphabet.
        {std::string("\xfb\xff\xbf", 3), "+/+/", "+/+/"},
        {std::string("\0\x01\x02", 3), "AAEC", "AAEC"},
        {"{\"event\":\"x\"}", "eyJldmVudCI6IngifQ==", "eyJldmVudCI6IngifQ"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pf::Base64::encode(c.bytes), c.padded) << c.padded;
        EXPECT_EQ(pf::Base64::encode(c.bytes, false), c.unpadded) << c.padded;
        EXPECT_EQ(pf::Base64::decode(c.padded), c.bytes) << c.padded;
        EXPECT_EQ(pf::Base64::decode(c.unpadded), c.bytes) << c.unpadded;
    }
}

TEST(Base64, RefusesBrokenTextWithALogLine) {
    pf::setLogQuiet(true);
    int lines = 0;
    auto previous = pf::setLogHook([&](const std::string&) { ++lines; });
    // Each text breaks a different rule. A lone "Z" carries 6 bits, too few for a byte, and
    // "Zm9vY" leaves such a single character after a full group of four. "Zg=" has one of the two
    // padding signs it needs, and "Zm-_" uses the URL alphabet, which is not accepted.
    for (const char* bad : {"Zm9v!", "Z", "Zm9vY", "Zg=", "Z===", "Zm-_", "=Zg="}) {
        EXPECT_FALSE(pf::Base64::decode(bad).has_value()) << bad;
    }
    // Seven texts, one log line each.
    EXPECT_EQ(lines, 7);
    pf::setLogHook(previous);
    pf::setLogQuiet(false);
}

TEST(UrlCoding, EncodesEverythingButUnreservedCharacters) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""},
        {"AZaz09-_.~", "AZaz09-_.~"},
        {"a b", "a%20b"},
        {"&=+?/#%", "%26%3D%2B%3F%2F%23%25"},
        {"{\"pid\":null}", "%7B%22pid%22%3Anull%7D"},
        {"&amp;&lt;", "%26amp%3B%26lt%3B"},
        {"\xc3\xa9", "%C3%A9"},
        {std::string("\0", 1), "%00"},
    };
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(pf::UrlCoding::encode(plain), encoded) << plain;
        EXPECT_EQ(pf::UrlCoding::decode(encoded), plain) << encoded;
    }
    // Decoding reads a plus as a space, while encoding writes a space as %20 and a plus as %2B, so
    // the round trips above stay exact.
    EXPECT_EQ(pf::UrlCoding::decode("a+b"), "a b");
    // An escape needs two hex digits: these are cut short or hold a letter outside the hex range.
    for (const char* bad : {"%", "%4", "%G0", "abc%2"}) EXPECT_FALSE(pf::UrlCoding::decode(bad)) << bad;
}

TEST(RelativePath, KeepsPathsInsideTheirFolder) {
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {"game/xml/xps.xml?v=1767225600000.345", "game/xml/xps.xml"},
        {"./game//textures/a.png", "game/textures/a.png"},
        {"save.dat", "save.dat"},
        {"../etc/passwd", std::nullopt},
        {"game/../../x", std::nullopt},
        {"/etc/passwd", std::nullopt},
        {"", std::nullopt},
        {"?v=1", std::nullopt},
        {"a\\..\\b", std::nullopt},
        {"./", std::nullopt},
    };
    // The query is dropped, and "." and empty segments vanish, so "./game//textures/a.png" becomes
    // "game/textures/a.png". If nothing is left, as with "?v=1" or "./", there is no path.
    // "game/../../x" is refused outright, as are absolute paths and the one with backslashes.
    for (const auto& [in, out] : cases) EXPECT_EQ(pf::RelativePath::clean(in), out) << in;
}

}  // namespace
