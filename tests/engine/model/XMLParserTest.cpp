/*
 * Checks how XMLParser fills a record from an XML element. Two sample records declare tables that
 * tie attribute names to members, and their constructors pass the element and the table to fill.
 * Attributes are converted to the member's type, while child elements become records of the class
 * registered for their element name and go into the matching list. That registry is static and
 * outlives each test, so tests that depend on it register the names they need.
 */
#include "engine/model/XMLParser.h"

#include "platform/support/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>

namespace {

// Serves as the child record. Its defaults, -1 and "none", differ from the attribute values used
// below, so an untouched field can be recognised.
struct PuzzleRecord : XMLParser {
    int id = -1;
    std::string puzzle = "none";
    explicit PuzzleRecord(const pugi::xml_node& node) {
        // The table holds pointers to members rather than to one object, so a single static copy
        // serves every record. fill runs in the constructor body, after the default member values
        // are set, which is why absent attributes keep them.
        static const XMLFieldTable fields = {XMLField::integer("id", &PuzzleRecord::id),
                                             XMLField::text("puzzle", &PuzzleRecord::puzzle)};
        fill(node, fields);
    }
};

// Has a field for each kind of table entry. The name level is matched by the child element Level,
// and locked, a plain integer, by Locked, which lets a test name a field that cannot take
// children.
struct GroupRecord : XMLParser {
    int id = 0;
    int type = 0;
    int unlockedStars = -1;
    int locked = 5;
    double weight = 2.5;
    bool flagged = false;
    std::string trophy;
    std::string folder = "default";
    std::vector<std::shared_ptr<PuzzleRecord>> level;

    // Throws before it assigns, so a refused value leaves unlockedStars untouched by the setter
    // itself.
    void set_unlockStars(int v) {
        if (v < 0) throw std::invalid_argument("negative");
        unlockedStars = v;
    }

    explicit GroupRecord(const pugi::xml_node& node) {
        static const XMLFieldTable fields = {
            XMLField::integer("id", &GroupRecord::id),
            XMLField::integer("type", &GroupRecord::type),
            XMLField::intSetter("unlockStars", &GroupRecord::set_unlockStars, &GroupRecord::unlockedStars),
            XMLField::integer("locked", &GroupRecord::locked),
            XMLField::real("weight", &GroupRecord::weight),
            XMLField::boolean("flagged", &GroupRecord::flagged),
            XMLField::text("trophy", &GroupRecord::trophy),
            XMLField::text("folder", &GroupRecord::folder),
            XMLField::list("level", &GroupRecord::level),
        };
        fill(node, fields);
    }
};

// The returned node is only a handle into doc, so the document has to live for as long as the node
// is read.
pugi::xml_node parse(pugi::xml_document& doc, const char* text) {
    EXPECT_TRUE(doc.load_string(text));
    return doc.first_child();
}

TEST(XMLParser, FillsFieldsAndSetterAndKeepsDefaultsOfAbsentAttributes) {
    pugi::xml_document doc;
    // nosuch has no entry in the table and is passed over without an error; weight and flagged are
    // absent here and keep their defaults.
    GroupRecord g(parse(doc, R"(<Group id="1" type="1" unlockStars="0" trophy="beginner_1" locked="0"
                                folder="basic" nosuch="7"/>)"));
    EXPECT_EQ(g.id, 1);
    EXPECT_EQ(g.type, 1);
    EXPECT_EQ(g.unlockedStars, 0);
    EXPECT_EQ(g.locked, 0);
    EXPECT_EQ(g.trophy, "beginner_1");
    EXPECT_EQ(g.folder, "basic");
    EXPECT_EQ(g.weight, 2.5);
    EXPECT_FALSE(g.flagged);
}

TEST(XMLParser, NullElementLeavesDefaults) {
    GroupRecord g{pugi::xml_node()};
    EXPECT_EQ(g.locked, 5);
    EXPECT_EQ(g.folder, "default");
}

TEST(XMLParser, ConvertsTextToTheFieldType) {
    struct Case {
        const char* text;
        int asInt;
        double asReal;  // NaN where the text is no number
        bool asBool;
    };
    const double nan = std::nan("");
    // Integers drop the fraction toward zero, so "-3.7" gives -3, and text that is no number gives
    // 0. A number must fill the whole text apart from outer blanks: " 8 " is 8, but "4x" is not 4.
    // As a boolean only the empty text is false here; "0" and "false" are both true.
    const Case cases[] = {
        {"12", 12, 12, true},   {"-3.7", -3, -3.7, true}, {"", 0, 0, false},     {"abc", 0, nan, true},
        {"1.5", 1, 1.5, true},  {"0", 0, 0, true},        {"false", 0, nan, true}, {" 8 ", 8, 8, true},
        {"1e3", 1000, 1000, true}, {"4x", 0, nan, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(xmltext::toInt(c.text), c.asInt);
        const double real = xmltext::toNumber(c.text);
        // NaN compares unequal even to itself, so it needs its own check.
        if (std::isnan(c.asReal)) {
            EXPECT_TRUE(std::isnan(real));
        } else {
            EXPECT_DOUBLE_EQ(real, c.asReal);
        }
        EXPECT_EQ(xmltext::toBool(c.text), c.asBool);
    }
}

TEST(XMLParser, SetterThatRefusesFallsBackToTheField) {
    pugi::xml_document doc;
    GroupRecord g(parse(doc, R"(<Group unlockStars="-4" flagged="false"/>)"));
    // set_unlockStars throws for -4, after which the value is written straight to the member named
    // in the same table entry.
    EXPECT_EQ(g.unlockedStars, -4);
    EXPECT_TRUE(g.flagged);
}

TEST(XMLParser, ChildElementsOfAListFieldBecomeRecordsOfTheRegisteredClass) {
    XMLParser::registerNode<PuzzleRecord>("Level");
    pugi::xml_document doc;
    GroupRecord g(parse(doc, R"(<Group id="3"><Level id="7" puzzle="fox"/><!-- note -->text<Other id="1"/>
                                <Level id="8"/></Group>)"));
    // Only the two Level elements become records; the comment, the bare text and the unregistered
    // Other add nothing. The size is asserted first because the next lines index into the list.
    ASSERT_EQ(g.level.size(), 2u);
    EXPECT_EQ(g.level[0]->id, 7);
    EXPECT_EQ(g.level[0]->puzzle, "fox");
    EXPECT_EQ(g.level[1]->id, 8);
    EXPECT_EQ(g.level[1]->puzzle, "none");
}

// A data file that does not fit its records is logged and the element skipped; the rest still fills.
TEST(XMLParser, ChildElementsThatFitNoListAreLoggedAndSkipped) {
    XMLParser::registerNode<PuzzleRecord>("Level");
    XMLParser::registerNode<GroupRecord>("Locked");
    // Makes sure the upper-case name has no class, whatever was registered earlier in the process.
    XMLParser::nodeClassMap.erase("LEVEL");
    struct Case {
        const char* xml;
        const char* logged;
    } cases[] = {
        {R"(<Group id="2"><id/><Level id="5"/></Group>)", "names the field id, which is no list"},
        {R"(<Group id="2"><LEVEL id="1"/><Level id="5"/></Group>)", "no record class for element <LEVEL>"},
        {R"(<Group id="2"><Level id="5"/><Locked/></Group>)", "<Locked> names the field locked, which is no list"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        std::string said;
        const auto previous = pf::setLogHook([&](const std::string& line) { said += line + "\n"; });
        pugi::xml_document doc;
        std::unique_ptr<GroupRecord> g;
        EXPECT_NO_THROW(g = std::make_unique<GroupRecord>(parse(doc, c.xml)));
        // Put back before the first ASSERT, which returns from the test on failure and would leave
        // a hook that refers to the dead string said.
        pf::setLogHook(previous);
        ASSERT_TRUE(g);
        EXPECT_EQ(g->id, 2);
        ASSERT_EQ(g->level.size(), 1u);
        EXPECT_EQ(g->level[0]->id, 5);
        EXPECT_NE(said.find(c.logged), std::string::npos) << said;
    }
}

// A child registered under a class that is not the list's own is skipped as well.
TEST(XMLParser, ChildOfAnotherClassThanItsListIsSkipped) {
    XMLParser::registerNode<GroupRecord>("Level");
    pugi::xml_document doc;
    std::unique_ptr<GroupRecord> g;
    EXPECT_NO_THROW(g = std::make_unique<GroupRecord>(parse(doc, R"(<Group id="4"><Level id="1"/></Group>)")));
    // Restores the usual class for later tests, again ahead of the ASSERT that may return early.
    XMLParser::registerNode<PuzzleRecord>("Level");
    ASSERT_TRUE(g);
    EXPECT_EQ(g->id, 4);
    EXPECT_TRUE(g->level.empty());
}

}  // namespace
