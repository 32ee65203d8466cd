#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "base/OrderedMap.h"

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
    OrderedMap<std::string, int> moved = std::move(m);
    EXPECT_EQ(moved.at("y"), 2);
    moved.erase("x");
    EXPECT_EQ(Keys(moved), (std::vector<std::string>{"y"}));
}

TEST(OrderedMap, AgreesWithAPlainListThroughManyInsertsAndErases) {
    // Random keys from a small set, so that erases hit runs of neighbouring slots and the
    // table grows and is copied on the way; checked against a list searched in full.
    OrderedMap<std::string, int> m;
    std::vector<std::pair<std::string, int>> plain;
    std::uint64_t state = 7;
    auto next = [&] {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<int>(state >> 33);
    };
    for (int step = 0; step < 20000; ++step) {
        const std::string key = "k" + std::to_string(next() % 300);
        auto it =
            std::find_if(plain.begin(), plain.end(), [&](const auto& e) { return e.first == key; });
        if (next() % 3 == 0) {
            ASSERT_EQ(m.erase(key), it != plain.end()) << key;
            if (it != plain.end()) plain.erase(it);
        } else {
            ASSERT_EQ(m.insert(key, step), it == plain.end()) << key;
            if (it == plain.end()) plain.emplace_back(key, step);
        }
        if (step % 997 == 0) m = OrderedMap<std::string, int>(m);
        if (step % 101 == 0) {
            ASSERT_EQ(m.size(), plain.size());
            // Every key, present or not, looked up one by one and all at once (in an order
            // of their own, some twice, so the batch's pipeline runs past its own depth).
            std::vector<std::string> probes;
            for (int k = 0; k < 300; ++k) probes.push_back("k" + std::to_string((k * 7) % 300));
            for (int k = 0; k < 40; ++k) probes.push_back(probes[static_cast<std::size_t>(k)]);
            std::vector<const std::string*> batch;
            for (const auto& p : probes) batch.push_back(&p);
            std::vector<const int*> found(probes.size(), &step);
            m.FindEach(batch, [&](std::size_t i, const int* v) { found[i] = v; });
            for (std::size_t k = 0; k < probes.size(); ++k) {
                const std::string& probe = probes[k];
                auto e = std::find_if(plain.begin(), plain.end(),
                                      [&](const auto& p) { return p.first == probe; });
                const int* v = m.find(probe);
                ASSERT_EQ(v != nullptr, e != plain.end()) << probe;
                if (v) {
                    ASSERT_EQ(*v, e->second) << probe;
                }
                ASSERT_EQ(found[k], v) << probe;
            }
            std::vector<std::pair<std::string, int>> order(m.begin(), m.end());
            ASSERT_EQ(order, plain);
        }
    }
}
