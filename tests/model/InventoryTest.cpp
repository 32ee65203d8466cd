/*
 * Checks item quantities and collected badges, two stores with the same Get and Set by name but
 * different rules. In an inventory, a positive Set replaces the quantity, a negative one takes
 * away, and an item whose quantity would be zero or less is removed. A badge list refuses Set and
 * grows through Add, which ignores an id it already holds. Clones of both must share no objects
 * with their source.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "base/Log.h"
#include "model/BadgeList.h"
#include "model/Inventory.h"

using namespace bivio;

TEST(Inventory, SetFollowsTheSignRules) {
    // The largest possible decrease: 2 + kMin still fits in 32 bits, whereas negating kMin would
    // overflow.
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    struct Case {
        std::optional<std::int32_t> held;  // quantity before, none = absent
        std::int32_t set;
        std::optional<std::int32_t> after;
    } cases[] = {
        {std::nullopt, 5, 5},
        {5, 2, 2},  // positive is absolute, not added
        {1, -1, std::nullopt},
        {std::nullopt, -1, std::nullopt},
        {3, -2, 1},
        {3, -3, std::nullopt},
        {7, 0, std::nullopt},
        {std::nullopt, 0, std::nullopt},
        {2, kMin, std::nullopt},
    };
    for (const auto& c : cases) {
        Inventory inv;
        // A second item shows in every row that changing or removing spada leaves its neighbours
        // alone.
        inv.Set("other", 4);
        // The starting quantity also goes through Set, so it has to be positive; zero or less
        // would leave the item absent.
        if (c.held) inv.Set("spada", *c.held);
        inv.Set("spada", c.set);
        SCOPED_TRACE(testing::Message() << c.held.value_or(-99) << " set " << c.set);
        // Get returns 0 for an absent item, so only contains can prove that the entry is gone.
        EXPECT_EQ(inv.Items.contains("spada"), c.after.has_value());
        EXPECT_EQ(inv.Get("spada"), c.after.value_or(0));
        EXPECT_EQ(inv.Get("other"), 4);
    }
}

TEST(Inventory, PositiveSetKeepsTheItemObjectAndLookupIsCaseSensitive) {
    Inventory inv;
    inv.Set("Spada", 5);
    const Inventory::Item* before = inv.Items.find("Spada");
    inv.Set("Spada", 2);
    // Equal pointers show that the quantity was changed in place, not by removing and inserting
    // the item again.
    EXPECT_EQ(inv.Items.find("Spada"), before);
    EXPECT_EQ(inv.Get("spada"), 0);
    inv.Clear();
    EXPECT_TRUE(inv.Items.empty());
}

TEST(Inventory, CloneSharesNothingAndToConsoleListsInOrder) {
    Inventory inv;
    inv.Set("chiave", 1);
    inv.Set("moneta", 12);
    auto copy = inv.Clone();
    EXPECT_EQ(*copy, inv);
    // The copy drops to 12 - 10 = 2 while the source must keep 12.
    copy->Set("moneta", -10);
    copy->Set("pane", 1);
    EXPECT_EQ(inv.Get("moneta"), 12);
    EXPECT_FALSE(inv.Items.contains("pane"));
    EXPECT_NE(copy->Items.find("chiave"), inv.Items.find("chiave"));

    LogCapture capture;
    inv.ToConsole();
    EXPECT_EQ(capture.Texts(), (std::vector<std::string>{"*** Inventory ***", "item chiave - 1",
                                                         "item moneta - 12"}));
}

TEST(BadgeList, GetIsOneOrZeroSetIsRefusedAddKeepsTheFirst) {
    BadgeList list;
    EXPECT_TRUE(list.Add(std::make_shared<Badge>("coraggio", "Coraggioso", 50, "")));
    // The id alone decides what counts as a duplicate: the text and number differ here, and the
    // badge is still refused.
    EXPECT_FALSE(list.Add(std::make_shared<Badge>("coraggio", "Altro", 1, "")));
    EXPECT_EQ(list.Badges.size(), 1u);
    EXPECT_EQ(list.Badges[0]->Text, "Coraggioso");
    EXPECT_EQ(list.Get("coraggio"), 1);
    EXPECT_EQ(list.Get("Coraggio"), 0);
    try {
        // Set is refused even for a badge that is already held.
        list.Set("coraggio", 1);
        FAIL() << "no error";
    } catch (const EntityError& e) {
        EXPECT_STREQ(e.what(), "Not used");
    }
    EXPECT_EQ(list.Badges.size(), 1u);
}

TEST(BadgeList, CloneSharesNoBadgeAndToConsoleListsThem) {
    BadgeList list;
    list.Add(std::make_shared<Badge>("a", "Primo", 1, "d"));
    list.Add(std::make_shared<Badge>("b", "Secondo", 2, ""));
    auto copy = list.Clone();
    ASSERT_EQ(copy->Badges.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_NE(copy->Badges[i], list.Badges[i]);
        EXPECT_EQ(*copy->Badges[i], *list.Badges[i]);
    }
    copy->Badges[0]->Text = "changed";
    EXPECT_EQ(list.Badges[0]->Text, "Primo");

    LogCapture capture;
    list.ToConsole();
    EXPECT_EQ(capture.Texts(),
              (std::vector<std::string>{"*** Badges ***", "Badge a - Primo", "Badge b - Secondo"}));
}
