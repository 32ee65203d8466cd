/*
 * Checks that a map walks its entries in insertion order, refuses a second insert of a key, and
 * that a copy or a moved-to map works on its own. Keys() turns a walk into a vector, so that order
 * is compared in one step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/OrderedMap.h"

using namespace bivio;

namespace {
std::vector<std::string> Keys(const OrderedMap<std::string, int>& m) {
    std::vector<std::string> out;
    for (const auto& [k, v] : m) out.push_back(k);
    return out;
}
}  // namespace

TEST(OrderedMap, KeepsInsertionOrderThroughEraseAndRefusesDuplicates) {
    OrderedMap<std::string, int> m;
    EXPECT_TRUE(m.insert("b", 1));
    EXPECT_TRUE(m.insert("a", 2));
    EXPECT_TRUE(m.insert("c", 3));
    // The refused insert leaves the stored 2 in place, as the next line reads back.
    EXPECT_FALSE(m.insert("a", 9));
    EXPECT_EQ(m.at("a"), 2);
    EXPECT_TRUE(m.erase("b"));
    EXPECT_FALSE(m.erase("b"));
    m["b"] = 4;  // back at the end after its removal
    EXPECT_EQ(Keys(m), (std::vector<std::string>{"a", "c", "b"}));
    EXPECT_EQ(m.find("z"), nullptr);
    EXPECT_THROW(m.at("z"), std::out_of_range);
}

TEST(OrderedMap, CopiesAreIndependentAndMovesKeepLookup) {
    OrderedMap<std::string, int> m;
    m.insert("x", 1);
    m.insert("y", 2);
    OrderedMap<std::string, int> copy = m;
    copy["x"] = 10;
    copy.erase("y");
    EXPECT_EQ(m.at("x"), 1);
    EXPECT_EQ(Keys(m), (std::vector<std::string>{"x", "y"}));
    // From here on only moved is used.
    OrderedMap<std::string, int> moved = std::move(m);
    EXPECT_EQ(moved.at("y"), 2);
    moved.erase("x");
    EXPECT_EQ(Keys(moved), (std::vector<std::string>{"y"}));
}
