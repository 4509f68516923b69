/*
 * Checks the parts of Tools that need no screen: number and price texts, rounding, range filling,
 * random numbers, JSON iteration and list refreshing. The tests are independent of each other;
 * tables of input and expected text cover the formatting rules.
 */
#include "engine/utils/Tools.h"

#include "platform/support/Random.h"

#include <gtest/gtest.h>

#include <map>

namespace {

TEST(Tools, NumberTexts) {
    // Only exact multiples are shortened, and millions win over thousands: 2500000 is no whole
    // number of millions, so it becomes 2500K. Zero divides evenly by a million and so reads 0M,
    // while 5000 is below the 10000 from which K is used.
    const std::pair<long long, const char*> toK[] = {
        {0, "0M"}, {999, "999"}, {5000, "5000"}, {10000, "10K"}, {2000000, "2M"}, {2500000, "2500K"}, {12345, "12345"}};
    for (auto [v, text] : toK) EXPECT_EQ(Tools::numberToK(v), text) << v;

    const std::pair<long long, const char*> zero[] = {{0, "00"}, {7, "07"}, {9, "09"}, {10, "10"}, {-5, "-5"}, {123, "123"}};
    for (auto [v, text] : zero) EXPECT_EQ(Tools::numberAddZero(v), text) << v;
}

TEST(Tools, CurrencyTexts) {
    const std::pair<long long, const char*> cases[] = {{499, "4.99"}, {500, "5"},  {1050, "10.5"}, {5, "0.05"},
                                                       {0, "0"},      {99, "0.99"}, {250, "2.5"},  {-499, "-4.99"}};
    for (auto [cents, text] : cases) EXPECT_EQ(Tools::formatCurrency(cents), text) << cents;
    EXPECT_EQ(Tools::formatCurrency(1999, true, "$"), "$19.99");
    EXPECT_EQ(Tools::formatCurrency(500, false, "EUR "), "EUR 5");
    // In binary, 1.005 * 1000 is slightly below 1005, so plain truncation would give 1004.
    EXPECT_DOUBLE_EQ(Tools::roundFloat(1.005 * 1000, 0), 1005);
    EXPECT_DOUBLE_EQ(Tools::roundFloat(2.345, 1), 2.3);
}

TEST(Tools, PopulateArray) {
    std::vector<int> a{9, 9};
    // Both ends are included, hence 54 values. By default the old contents are dropped, with false
    // they are kept, and a range whose start is past its end leaves the vector empty.
    Tools::populateArray(a, 0, 53);
    ASSERT_EQ(a.size(), 54u);
    EXPECT_EQ(a.front(), 0);
    EXPECT_EQ(a.back(), 53);
    Tools::populateArray(a, 1, 2, false);
    EXPECT_EQ(a.size(), 56u);
    EXPECT_EQ(a.back(), 2);
    Tools::populateArray(a, 5, 4);
    EXPECT_TRUE(a.empty());
}

TEST(Tools, RoundedRandomMakesEachEndHalfAsLikely) {
    pf::Random::seed(42);
    std::map<int, int> seen;
    const int draws = 140000;
    for (int i = 0; i < draws; ++i) seen[int(Tools::random(1, 8))]++;
    // Rounding a draw from 1 to 8 gives each end a stretch of 0.5 out of 7, or 1/14, and each
    // inner number a full 1/7. The fixed seed keeps the counts repeatable.
    ASSERT_EQ(seen.size(), 8u);
    EXPECT_NEAR(seen[1] / double(draws), 1.0 / 14, 0.005);
    EXPECT_NEAR(seen[8] / double(draws), 1.0 / 14, 0.005);
    EXPECT_NEAR(seen[4] / double(draws), 1.0 / 7, 0.005);

    for (int i = 0; i < 100; ++i) EXPECT_EQ(Tools::randomInt(0, 0), 0);
    const double raw = Tools::random(1, 2, false);
    EXPECT_GE(raw, 1.0);
    EXPECT_LT(raw, 2.0);
}

TEST(Tools, IterWalksListsAndObjectFields) {
    std::vector<int> out;
    // The array is a temporary that is gone once the loop starts, so the iterator must hold its
    // own values.
    for (auto it = Tools::iter(nlohmann::ordered_json::array({3, 4, 5})); it.hasNext();) out.push_back(it.next());
    nlohmann::ordered_json obj;
    obj["a"] = 1;
    obj["b"] = 2;
    for (auto it = Tools::iter(obj); it.hasNext();) out.push_back(it.next());
    EXPECT_EQ(out, (std::vector<int>{3, 4, 5, 1, 2}));
    EXPECT_FALSE(Tools::iter(nlohmann::ordered_json::object()).hasNext());
    EXPECT_FALSE(Tools::iter(nullptr).hasNext());
}

}  // namespace

namespace {

TEST(Tools, UpdateAllListItemsTouchesEveryIndexInOrder) {
    pf::ListCollection<int> list({4, 5, 6});
    int changes = 0;
    list.onChange.add([&] { ++changes; });
    Tools::updateAllListItems(list);
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(list.items(), (std::vector<int>{4, 5, 6}));
}

}  // namespace
