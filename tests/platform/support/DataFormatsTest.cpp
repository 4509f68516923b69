#include "platform/support/Json.h"
#include "platform/support/Log.h"
#include "platform/support/Xml.h"

#include <gtest/gtest.h>

namespace {

class QuietLog : public ::testing::Test {
protected:
    void SetUp() override {
        pf::setLogQuiet(true);
        previous_ = pf::setLogHook([this](const std::string& l) { lines.push_back(l); });
    }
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
    EXPECT_EQ(pf::Json::get<int>(*obj, "r", -1), 2);
    EXPECT_EQ(pf::Json::get<double>(*obj, "n", 0.0), 3.0);
    EXPECT_EQ(pf::Json::get<std::string>(*obj, "coins", ""), "200");
    EXPECT_EQ(pf::Json::get<int>(*obj, "coins", -1), -1);
    EXPECT_EQ(pf::Json::get<bool>(*obj, "ok", false), true);
    EXPECT_EQ(pf::Json::get<std::string>(*obj, "pid", "none"), "none");
    EXPECT_EQ(pf::Json::get<int>(*obj, "missing", 7), 7);
    EXPECT_EQ(pf::Json::get<int>(*obj, "huge", 7), 7);
    EXPECT_EQ(pf::Json::get<int64_t>(*obj, "huge", 7), 7);
    EXPECT_EQ(pf::Json::get<int>(pf::json::array({1}), "n", 7), 7);
    EXPECT_TRUE(lines.empty());
}

TEST_F(JsonRead, RefusesBrokenOversizedAndDeepTexts) {
    EXPECT_FALSE(pf::Json::parse("{\"a\":", "reply of claim_daily"));
    EXPECT_FALSE(pf::Json::parse("", "empty reply"));
    EXPECT_FALSE(pf::Json::parse(std::string(100, ' ') + "1", "big", 50));
    EXPECT_FALSE(pf::Json::parse(std::string(100000, '[') + std::string(100000, ']'), "deep"));
    EXPECT_TRUE(pf::Json::parse(std::string(100, '[') + std::string(100, ']'), "shallow"));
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

TEST_F(XmlRead, RefusesDamagedEmptyAndOversizedDocuments) {
    EXPECT_FALSE(pf::Xml::parse("<root><unclosed></root>", "atlas textures1_4"));
    EXPECT_FALSE(pf::Xml::parse("", "empty"));
    EXPECT_FALSE(pf::Xml::parse("<a/>" + std::string(100, ' '), "big", 50));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find("atlas textures1_4"), std::string::npos);
}

}  // namespace
