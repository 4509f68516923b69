/*
 * Feeds well-formed, out-of-range and damaged JSON and XML to the parsers and checks the values,
 * the fallbacks and the log lines. A text that cannot be accepted yields an empty result and one
 * log line, while a member or attribute that cannot be read yields the caller's fallback. Both
 * suites are aliases of one fixture, which captures the log for the length of each test.
 */
#include "platform/support/Json.h"
#include "platform/support/Log.h"
#include "platform/support/Xml.h"

#include <gtest/gtest.h>

namespace {

// Collects log lines in a vector that starts empty for each test, since GoogleTest builds a new
// fixture object every time.
class QuietLog : public ::testing::Test {
protected:
    void SetUp() override {
        pf::setLogQuiet(true);
        previous_ = pf::setLogHook([this](const std::string& l) { lines.push_back(l); });
    }
    // The hook captures this, so it must be taken out before the fixture is destroyed.
    void TearDown() override {
        pf::setLogHook(previous_);
        pf::setLogQuiet(false);
    }
    std::vector<std::string> lines;

private:
    std::function<void(const std::string&)> previous_;
};

using JsonRead = QuietLog;
using XmlRead = QuietLog;

TEST_F(JsonRead, ParsesAndFallsBackPerMember) {
    const auto obj = pf::Json::parse(R"({"coins":"200","n":3,"r":2.5,"ok":true,"pid":null,"huge":1e300})", "reply");
    ASSERT_TRUE(obj);
    EXPECT_EQ(pf::Json::get<int>(*obj, "n", -1), 3);
    // A fraction is cut towards zero: 2.5 reads as 2.
    EXPECT_EQ(pf::Json::get<int>(*obj, "r", -1), 2);
    EXPECT_EQ(pf::Json::get<double>(*obj, "n", 0.0), 3.0);
    EXPECT_EQ(pf::Json::get<std::string>(*obj, "coins", ""), "200");
    // Text is not converted to a number: "200" read as an int gives the fallback, though the same
    // member reads well as a string.
    EXPECT_EQ(pf::Json::get<int>(*obj, "coins", -1), -1);
    EXPECT_EQ(pf::Json::get<bool>(*obj, "ok", false), true);
    // A member that is present but null counts as absent.
    EXPECT_EQ(pf::Json::get<std::string>(*obj, "pid", "none"), "none");
    EXPECT_EQ(pf::Json::get<int>(*obj, "missing", 7), 7);
    EXPECT_EQ(pf::Json::get<int>(*obj, "huge", 7), 7);
    EXPECT_EQ(pf::Json::get<int64_t>(*obj, "huge", 7), 7);
    // Looking up a name in an array gives the fallback too, so callers need not check the shape of
    // a reply first.
    EXPECT_EQ(pf::Json::get<int>(pf::json::array({1}), "n", 7), 7);
    // Falling back is silent; only a text that fails to parse is logged.
    EXPECT_TRUE(lines.empty());
}

// A number the integer cannot hold gives the fallback, never a wrapped or undefined value.
TEST_F(JsonRead, NumbersBeyondTheIntegerGiveTheFallback) {
    // The values sit at the edges: -2147483649 is one below the smallest 32-bit int, 2147483647 is
    // the largest, and 18446744073709551615 is the largest unsigned 64-bit number.
    const auto obj = pf::Json::parse(R"({"big":5000000000,"neg":-2147483649,"top":2147483647,
        "u64":18446744073709551615,"r63":9223372036854775808.0,"r62":4611686018427387904.0,"low":-1})", "state");
    ASSERT_TRUE(obj);
    EXPECT_EQ(pf::Json::get<int>(*obj, "big", 7), 7);
    EXPECT_EQ(pf::Json::get<int>(*obj, "neg", 7), 7);
    EXPECT_EQ(pf::Json::get<int>(*obj, "top", 7), 2147483647);
    EXPECT_EQ(pf::Json::get<int64_t>(*obj, "big", 7), 5000000000);
    EXPECT_EQ(pf::Json::get<int64_t>(*obj, "u64", 7), 7);
    // This double is exactly 2^63, one above the largest int64_t. That maximum itself rounds to
    // 2^63 as a double, so a plain "not greater than max" comparison would let the value through.
    EXPECT_EQ(pf::Json::get<int64_t>(*obj, "r63", 7), 7);
    EXPECT_EQ(pf::Json::get<int64_t>(*obj, "r62", 7), int64_t(1) << 62);
    // A negative number must not wrap: -1 cast to uint32_t would be 4294967295.
    EXPECT_EQ(pf::Json::get<uint32_t>(*obj, "low", 7u), 7u);
    EXPECT_EQ(pf::Json::get<uint64_t>(*obj, "u64", 7u), 18446744073709551615u);
}

TEST_F(JsonRead, RefusesBrokenOversizedAndDeepTexts) {
    EXPECT_FALSE(pf::Json::parse("{\"a\":", "reply of claim_daily"));
    EXPECT_FALSE(pf::Json::parse("", "empty reply"));
    // The text is 101 bytes against a limit of 50, so it is refused although the JSON in it is
    // valid.
    EXPECT_FALSE(pf::Json::parse(std::string(100, ' ') + "1", "big", 50));
    // The brackets balance, so depth alone is the reason for refusal; 100 levels on the next line
    // still pass.
    EXPECT_FALSE(pf::Json::parse(std::string(100000, '[') + std::string(100000, ']'), "deep"));
    EXPECT_TRUE(pf::Json::parse(std::string(100, '[') + std::string(100, ']'), "shallow"));
    // Four refusals, one line each; the accepted text adds none.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_NE(lines[0].find("reply of claim_daily"), std::string::npos);
}

TEST_F(JsonRead, OrderedJsonKeepsFieldOrderAndDumpSurvivesBadUtf8) {
    pf::ordered_json o;
    o["event"] = "levelUp";
    o["properties"] = {{"token", "t"}, {"distinct_id", "1"}};
    o["a"] = 1;
    EXPECT_EQ(pf::Json::dump(o), R"({"event":"levelUp","properties":{"token":"t","distinct_id":"1"},"a":1})");
    const auto back = pf::Json::parseOrdered(pf::Json::dump(o), "event");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->begin().key(), "event");
    // These two bytes are not valid UTF-8, which the JSON library's own dump answers with an
    // exception by default.
    EXPECT_NO_THROW(pf::Json::dump(pf::json(std::string("\xff\xfe"))));
}

TEST_F(XmlRead, ReadsAttributesWithFallbacks) {
    const auto doc = pf::Xml::parse(
        R"(<root><row id="3" stars="2.5" name="Rookie" bad="x1" huge="1e300"/><version>6.1</version></root>)",
        "table");
    ASSERT_TRUE(doc);
    const pugi::xml_node row = doc->child("root").child("row");
    EXPECT_EQ(pf::Xml::attrInt(row, "id"), 3);
    EXPECT_DOUBLE_EQ(pf::Xml::attrReal(row, "stars"), 2.5);
    EXPECT_EQ(pf::Xml::attr(row, "name"), "Rookie");
    EXPECT_EQ(pf::Xml::attr(row, "missing", "-"), "-");
    EXPECT_EQ(pf::Xml::attrInt(row, "bad", -1), -1);
    EXPECT_EQ(pf::Xml::attrInt(row, "huge", -1), -1);
    EXPECT_EQ(pf::Xml::childText(doc->child("root"), "version"), "6.1");
    EXPECT_EQ(pf::Xml::childText(doc->child("root"), "nothing", "?"), "?");
}

TEST_F(XmlRead, RefusesDamagedEmptyOversizedAndDeepDocuments) {
    // Builds depth elements, each inside the one before, so nested(2) is "<a><a></a></a>".
    const auto nested = [](int depth) {
        std::string text;
        for (int i = 0; i < depth; ++i) text += "<a>";
        for (int i = 0; i < depth; ++i) text += "</a>";
        return text;
    };
    EXPECT_FALSE(pf::Xml::parse("<root><unclosed></root>", "atlas textures1_4"));
    EXPECT_FALSE(pf::Xml::parse("", "empty"));
    EXPECT_FALSE(pf::Xml::parse("<a/>" + std::string(100, ' '), "big", 50));
    EXPECT_FALSE(pf::Xml::parse(nested(100000), "deep table"));
    // The limit is inclusive: kMaxDepth levels parse and one more does not.
    EXPECT_FALSE(pf::Xml::parse(nested(pf::Xml::kMaxDepth + 1), "one too deep"));
    EXPECT_TRUE(pf::Xml::parse(nested(pf::Xml::kMaxDepth), "deep enough"));
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_NE(lines[0].find("atlas textures1_4"), std::string::npos);
    // Index 3 is the fourth refusal, the one with 100000 levels; the line names both the document
    // and the reason.
    EXPECT_NE(lines[3].find("deep table is nested too deeply"), std::string::npos);
}

// Depth is the longest chain of elements below the given node, not their total: in the last case
// a, c, d and e make 4 although there are six elements. Text and comments add nothing.
TEST_F(XmlRead, DepthCountsNestedElementsOnly) {
    struct Case {
        const char* xml;
        int depth;
    } cases[] = {
        {"<a/>", 1},
        {"<a>text<!-- note --></a>", 1},
        {"<XPConfig><id/></XPConfig>", 2},
        {"<a><b><c/></b><d/></a>", 3},
        {"<a><b/><c><d><e/></d></c><f/></a>", 4},
    };
    for (const Case& c : cases) {
        const auto doc = pf::Xml::parse(c.xml, "depth");
        ASSERT_TRUE(doc) << c.xml;
        EXPECT_EQ(pf::Xml::depth(*doc), c.depth) << c.xml;
        // The starting node is not counted, so asking from the root element gives one less than
        // from the document: "<a/>" is 1 from the document and 0 from its root.
        EXPECT_EQ(pf::Xml::depth(doc->document_element()), c.depth - 1) << c.xml;
    }
}

}  // namespace
