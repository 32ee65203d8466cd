/*
 * Checks how a play state is cloned, stacked in a history, and turned into a save record and back.
 * Full builds a state with a character, an inventory and a badge, and Templates supplies
 * characters by id, which Deserialize needs because the record holds only the id and the
 * statistics. The history works as a stack: Pop takes the newest entry, while Serialize lists the
 * oldest first and Deserialize appends to what is already there.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "base/Debugger.h"
#include "base/Log.h"
#include "model/GameStatusSerializable.h"
#include "model/History.h"
#include "model/Limits.h"

using namespace bivio;

namespace {

// Every call builds new objects, so changing one hero cannot affect another or the next template.
std::shared_ptr<Character> Hero() {
    auto c = std::make_shared<Character>("eroe");
    c->CharacterBio = std::make_shared<CharacterBio>();
    c->Stats.push_back(std::make_shared<CharacterStat>("Forza", 10, true));
    return c;
}

GameStatus Full() {
    GameStatus gs;
    gs.CurrentLabel = "7";
    gs.IsFooterShown = true;
    gs.Character = Hero();
    gs.Inventory = std::make_shared<Inventory>();
    gs.Inventory->Set("spada", 2);
    gs.BadgeList = std::make_shared<BadgeList>();
    gs.BadgeList->Add(std::make_shared<Badge>("b", "Bravo", 3, ""));
    return gs;
}

// Any id other than eroe throws, so a lookup that should not happen makes the test fail.
CharacterSource Templates() {
    return [](const std::string& id) -> std::shared_ptr<Character> {
        if (id == "eroe") return Hero();
        throw std::out_of_range("Character " + id + " not found in dictionary");
    };
}

TEST(GameStatus, StartsAtTheFirstParagraphWithNothing) {
    GameStatus gs;
    EXPECT_EQ(gs.CurrentLabel, "1");
    EXPECT_FALSE(gs.IsFooterShown || gs.Character || gs.Inventory || gs.BadgeList);
    // Cloning has to accept null parts and keep them null.
    GameStatus copy = gs.Clone();
    EXPECT_FALSE(copy.Character || copy.Inventory || copy.BadgeList);
}

TEST(GameStatus, CloneSharesNothingButTheBiography) {
    GameStatus gs = Full();
    GameStatus copy = gs.Clone();
    EXPECT_EQ(copy.CurrentLabel, "7");
    EXPECT_TRUE(copy.IsFooterShown);
    // Each write goes through a part of the copy. If Clone had copied just the pointers, the
    // source would now show 1, 9 or "changed".
    copy.Character->Set("Forza", 1);
    copy.Inventory->Set("spada", 9);
    copy.BadgeList->Badges[0]->Text = "changed";
    EXPECT_EQ(gs.Character->Get("Forza"), 10);
    EXPECT_EQ(gs.Inventory->Get("spada"), 2);
    EXPECT_EQ(gs.BadgeList->Badges[0]->Text, "Bravo");
    EXPECT_EQ(copy.Character->CharacterBio, gs.Character->CharacterBio);
}

TEST(History, KeepsCopiesPopsTheLastAndRefusesAnEmptyPop) {
    History history;
    // An empty history throws instead of handing back a default state, and its count stays 0.
    EXPECT_THROW(history.Pop(), std::out_of_range);
    EXPECT_EQ(history.Count(), 0u);

    GameStatus live = Full();
    history.Add(live);
    live.CurrentLabel = "8";
    live.Character->Set("Forza", 0);  // later changes never reach the entry
    history.Add(live);
    ASSERT_EQ(history.Count(), 2u);
    EXPECT_EQ(history.Entries()[0].Character->Get("Forza"), 10);

    auto serialized = history.Serialize();
    ASSERT_EQ(serialized.size(), 2u);
    EXPECT_EQ(serialized[0].CurrentLabel, "7");  // oldest first
    EXPECT_EQ(serialized[1].CurrentLabel, "8");

    GameStatus last = history.Pop();
    EXPECT_EQ(last.CurrentLabel, "8");
    EXPECT_EQ(history.Count(), 1u);

    history.Replace(history.Entries()[0]);  // replacing with its own entry is safe
    ASSERT_EQ(history.Count(), 1u);
    EXPECT_EQ(history.Entries()[0].CurrentLabel, "7");

    // The one entry left by Replace plus the two records give three. The records were taken before
    // the Pop, so they still include label 8.
    history.Deserialize(serialized, Templates());  // appends
    EXPECT_EQ(history.Count(), 3u);
    history.Clear();
    EXPECT_EQ(history.Count(), 0u);
}

TEST(History, ALongerHistoryThanASaveHoldsSavesItsNewestStates) {
    History history;
    GameStatus gs;
    // The labels count up from 1, so the first saved label tells how many of the oldest states
    // were left out.
    for (std::size_t i = 1; i <= Limits::MAX_HISTORY; ++i) {
        gs.CurrentLabel = std::to_string(i);
        history.Add(gs);
    }
    auto saved = history.Serialize();
    ASSERT_EQ(saved.size(), Limits::MAX_HISTORY);  // the longest saved whole
    EXPECT_EQ(saved.front().CurrentLabel, "1");

    gs.CurrentLabel = "nuovo";
    history.Add(gs);
    EXPECT_EQ(history.Count(), Limits::MAX_HISTORY + 1);  // stepping back is not cut short
    saved = history.Serialize();
    ASSERT_EQ(saved.size(), Limits::MAX_HISTORY);
    // With one entry above the limit, label 1 is the one left out. The limit acts in Serialize
    // alone; the history itself keeps all its entries.
    EXPECT_EQ(saved.front().CurrentLabel, "2");
    EXPECT_EQ(saved.back().CurrentLabel, "nuovo");
}

TEST(GameStatus, SerializeFlattensAndDeserializeRebuildsFromTheTemplate) {
    GameStatus gs = Full();
    GameStatusSerializable r = gs.Serialize();
    EXPECT_EQ(r.CharacterId, "eroe");
    // The assertion stops the test when a part is missing, because the statistics and items are
    // dereferenced below.
    ASSERT_TRUE(r.CharacterStats && r.InventoryItems && r.Badges);
    EXPECT_EQ(r.InventoryItems->at(0), Inventory::Item("spada", 2));

    // The first record was taken before these parts are emptied and is used again below, so it
    // must not depend on the live state.
    gs.Character->Stats.clear();  // no statistic: no CharacterStats
    gs.Inventory.reset();
    gs.BadgeList.reset();
    GameStatusSerializable bare = gs.Serialize();
    EXPECT_TRUE(bare.CharacterId && !bare.CharacterStats && !bare.InventoryItems && !bare.Badges);

    // The template's Forza is 10, the same as the saved value. Changing the record to -4 makes it
    // visible which of the two Deserialize keeps.
    r.CharacterStats->at(0)->SetValue(-4);
    GameStatus back = r.Deserialize(Templates());
    EXPECT_EQ(back.Character->Get("Forza"), -4);  // saved statistics replace the template's
    EXPECT_NE(back.Character->Stats[0], r.CharacterStats->at(0));  // not shared with the record
    EXPECT_EQ(back.Inventory->Get("spada"), 2);
    EXPECT_EQ(back.BadgeList->Get("b"), 1);
    GameStatus fromBare = bare.Deserialize(Templates());
    EXPECT_EQ(fromBare.Character->Get("Forza"), 10);  // no saved statistics: the template's
    EXPECT_FALSE(fromBare.Inventory || fromBare.BadgeList);

    GameStatusSerializable noId;
    // An empty id means no character. Templates would throw if it were asked for this id, so the
    // lookup has to be skipped.
    noId.CharacterId = "";
    EXPECT_FALSE(noId.Deserialize(Templates()).Character);
}

TEST(GameStatus, SerializationSwitchLogsBothWays) {
    GameStatus gs = Full();
    {
        // Without the switch, neither direction may log anything.
        LogCapture quiet;
        gs.Serialize().Deserialize(Templates());
        EXPECT_TRUE(quiet.Lines().empty());
    }
    // The object is not passed to Serialize or Deserialize; creating it and setting the flag is
    // enough to turn the trace on.
    Debugger debugger;
    debugger.SERIALIZATION = true;
    LogCapture capture;
    GameStatusSerializable r = gs.Serialize();
    r.Deserialize(Templates());
    // Saving uses the same headings as the ToConsole methods. Loading has its own wording and
    // writes no line for the character.
    EXPECT_EQ(capture.Texts(), (std::vector<std::string>{
                                   "GameStatus #SERIALIZE",
                                   "*** Character ***",
                                   "Id: eroe",
                                   "stat Forza - 10",
                                   "*** Inventory ***",
                                   "item spada - 2",
                                   "*** Badges ***",
                                   "Badge b - Bravo",
                                   "GameStatus #DESERIALIZE",
                                   "Deserializing inventory",
                                   "Inventory spada - 2",
                                   "Deserializing badges",
                                   "Badge b - Bravo",
                               }));
}

}  // namespace
