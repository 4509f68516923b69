// The package holds every file and texture the game asks for, and its data files say what the game
// expects of them.
#include "AssetFiles.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <filesystem>
#include <sstream>

using namespace assets_test;

// Compares the built package with what the game relies on: listed names must resolve, particle
// files must carry their fields, and the level table, catalogue and application descriptor must
// hold fixed values. The tests share no state; each reads its files afresh below gameDir. A file
// that does not parse stops its test, while wrong values inside a parsed file are mostly
// collected, so one run shows many of them.
TEST(Package, EveryNameTheGameUsesResolves) {
    std::vector<std::string> missing;
    int checked = 0;
    for (const std::string& line : readLines(testFile("required_names.txt"))) {
        std::istringstream in(line);
        std::string kind, name;
        in >> kind >> name;
        ++checked;
        // A kind other than texture or file counts as missing, so a misspelt list entry fails
        // instead of being passed over.
        bool ok = kind == "texture" ? findTexture(name, nullptr) != nullptr : kind == "file" && exists(name);
        if (!ok) missing.push_back(line);
    }
    EXPECT_GT(checked, 400);
    std::string list;
    for (auto& m : missing) list += "\n  " + m;
    EXPECT_TRUE(missing.empty()) << "missing from the package:" << list;
}

TEST(Package, ParticleDescriptionsCarryTheFieldsTheGameTouches) {
    const std::string dir = gameDir() + "/textures/particles";
    int count = 0;
    // The iterator does not descend, and it counts whatever lies in the folder: a stray file fails
    // to parse or upsets the total below.
    for (auto& entry : std::filesystem::directory_iterator(dir)) {
        ++count;
        std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file(entry.path().c_str()));
        pugi::xml_node root = doc.child("particleEmitterConfig");
        ASSERT_TRUE(root);
        std::string texture = root.child("texture").attribute("name").as_string();
        EXPECT_NE(findTexture(texture, nullptr), nullptr) << "texture " << texture;
        // pugixml answers a missing child with a null node and that node's attributes with null
        // ones, so the chain needs no check in between and a missing field simply tests false.
        for (const char* field : {"duration", "speed", "particleLifeSpan", "maxParticles", "angle", "startParticleSize",
                                  "finishParticleSize", "blendFuncSource", "blendFuncDestination", "emitterType"})
            EXPECT_TRUE(root.child(field).attribute("value")) << field;
        EXPECT_TRUE(root.child("sourcePositionVariance").attribute("x"));
        EXPECT_TRUE(root.child("finishColor").attribute("green"));
        // A missing or unreadable number reads as 0 and fails here too.
        EXPECT_GT(root.child("maxParticles").attribute("value").as_int(), 0);
        EXPECT_GT(root.child("particleLifeSpan").attribute("value").as_double(), 0.0);
    }
    EXPECT_EQ(count, 18);
    // The level bar lowers the pop's speed by 30 and must still see a burst.
    pugi::xml_document pop;
    ASSERT_TRUE(pop.load_file((dir + "/ps_pop.pex").c_str()));
    // At the lowest speed accepted, 100, the level bar's change still leaves 70.
    EXPECT_GE(pop.child("particleEmitterConfig").child("speed").attribute("value").as_double(), 100.0);
}

TEST(Package, ExperienceTableHasItsHundredLevels) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file((gameDir() + "/xml/xps.xml").c_str()));
    std::vector<pugi::xml_node> rows;
    for (auto n : doc.child("Xps").children()) rows.push_back(n);
    ASSERT_EQ(rows.size(), 100u);
    std::map<int, int> threshold;  // level -> stars needed
    // min_xp is the step from the level before, not a total. Steps of 0, 8 and 14 give the
    // thresholds 0, 8 and 22 for the first three levels.
    int sum = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_STREQ(rows[i].name(), "XPConfig");
        EXPECT_EQ(rows[i].attribute("id").as_int(), int(i) + 1);
        sum += rows[i].attribute("min_xp").as_int();
        threshold[int(i) + 1] = sum;
    }
    const std::pair<int, int> expected[] = {{1, 0}, {2, 8}, {3, 22}, {4, 40}, {5, 58}, {10, 158}, {20, 390}, {36, 852}, {100, 2900}};
    for (auto [level, stars] : expected) EXPECT_EQ(threshold[level], stars) << "level " << level;
    // as_int gives 0 both for a missing attribute and for a zero, so the presence of the attribute
    // is tested instead.
    EXPECT_FALSE(rows[0].attribute("coins"));
    // Several samples sit on both sides of a rise, such as 12 and 13 or 59 and 60, so a rise moved
    // by one level is noticed.
    const std::pair<int, int> coins[] = {{2, 10}, {12, 10}, {13, 12}, {25, 14}, {35, 16}, {59, 16}, {60, 18}, {72, 20}, {100, 20}};
    // Levels count from 1 and rows from 0: level 13 is rows[12].
    for (auto [level, amount] : coins) EXPECT_EQ(rows[size_t(level) - 1].attribute("coins").as_int(), amount) << "level " << level;
}

TEST(Package, CatalogueFileAndApplicationDescriptor) {
    pugi::xml_document levels;
    ASSERT_TRUE(levels.load_file((gameDir() + "/xml/levels.xml").c_str()));
    pugi::xml_node group = levels.child("Levels").child("group");
    ASSERT_TRUE(group);
    EXPECT_STREQ(group.attribute("folder").as_string(), "basic");
    // The doubled backslash makes this a backslash and an n in the file, not a real line break.
    EXPECT_STREQ(group.attribute("name").as_string(), "STARTER\\nSET");
    EXPECT_STREQ(group.attribute("trophy").as_string(), "beginner_1");
    EXPECT_FALSE(group.child("Level"));

    pugi::xml_document app;
    ASSERT_TRUE(app.load_file((gameDir() + "/application.xml").c_str()));
    EXPECT_STREQ(app.child("application").child_value("versionNumber"), "1.0.0");
}
