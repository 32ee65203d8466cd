/*
 * Checks a character's statistics: values that notify on write, lookup by exact name, the error
 * for an unknown name, cloning and the console dump. The Character tests start from one hero that
 * holds the name Forza twice, which shows that reads and writes reach the first match. Log output
 * is gathered by a LogCapture created before the call under test.
 */
#include <gtest/gtest.h>

#include <limits>

#include "base/Log.h"
#include "model/Character.h"

using namespace bivio;

namespace {

// The two Forza entries differ in value, 10 and 99, so a lookup that picked the later one would
// show at once.
std::shared_ptr<Character> Hero() {
    auto c = std::make_shared<Character>("eroe");
    c->Stats.push_back(std::make_shared<CharacterStat>("Forza", 10, true));
    c->Stats.push_back(std::make_shared<CharacterStat>("vita", 5, false));
    c->Stats.push_back(std::make_shared<CharacterStat>("Forza", 99, false));
    return c;
}

}  // namespace

TEST(CharacterStat, EveryAssignmentNotifiesEvenWithTheSameValue) {
    CharacterStat stat("vita", 3, true);
    EXPECT_EQ(stat.Name(), "vita");
    EXPECT_EQ(stat.Value(), 3);
    EXPECT_TRUE(stat.HasRank());
    std::vector<std::int32_t> seen;
    // The handler reads the statistic itself, so seeing 3 and then -7 shows that the value is
    // stored before the event is raised. The returned id is what Remove needs.
    auto id = stat.OnChange.Add([&](CharacterStat& s) { seen.push_back(s.Value()); });
    stat.SetValue(3);
    stat.SetValue(-7);
    stat.OnChange.Remove(id);
    stat.SetValue(1);
    EXPECT_EQ(seen, (std::vector<std::int32_t>{3, -7}));
}

TEST(Character, GetAndSetActOnTheFirstStatisticOfTheName) {
    auto c = Hero();
    EXPECT_EQ(c->Get("Forza"), 10);
    int raised = 0;
    c->Stats[0]->OnChange.Add([&](CharacterStat&) { ++raised; });
    // The lowest 32-bit value is stored as it is, without clamping.
    c->Set("Forza", std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(c->Get("Forza"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(c->Stats[2]->Value(), 99);
    EXPECT_EQ(raised, 1);
}

TEST(Character, UnknownNameLogsTheLookupAndFailsWithoutChanges) {
    auto c = Hero();
    // Get and Set must fail alike, so both passes expect the same exception and the same log.
    for (bool set : {false, true}) {
        LogCapture capture;
        try {
            if (set)
                c->Set("forza", 1);
            else
                c->Get("forza");
            FAIL() << "no error";
        } catch (const EntityError& e) {
            EXPECT_STREQ(e.what(), "error in stat");
        }
        // The name differs from Forza only in case, so lookup is case-sensitive. After the missing
        // name comes one line per statistic, duplicates included.
        EXPECT_EQ(capture.Lines(),
                  (std::vector<LogLine>{
                      {LogLevel::Error, "characterStat is null, you were looking for forza"},
                      {LogLevel::Error, "this model has only Forza"},
                      {LogLevel::Error, "this model has only vita"},
                      {LogLevel::Error, "this model has only Forza"},
                  }));
    }
    EXPECT_EQ(c->Get("Forza"), 10);
}

TEST(Character, CloneCopiesStatisticsWithoutListenersAndSharesTheBio) {
    auto source = Hero();
    source->CharacterBio = std::make_shared<CharacterBio>();
    source->CharacterBio->Name = "Ada";
    int raised = 0;
    source->Stats[1]->OnChange.Add([&](CharacterStat&) { ++raised; });

    auto copy = source->Clone();
    EXPECT_EQ(copy->Id(), "eroe");
    // This compares pointers: both characters refer to one bio object, while the statistics below
    // must be separate objects with equal contents.
    EXPECT_EQ(copy->CharacterBio, source->CharacterBio);
    ASSERT_EQ(copy->Stats.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NE(copy->Stats[i], source->Stats[i]);
        EXPECT_EQ(copy->Stats[i]->Name(), source->Stats[i]->Name());
        EXPECT_EQ(copy->Stats[i]->Value(), source->Stats[i]->Value());
        EXPECT_EQ(copy->Stats[i]->HasRank(), source->Stats[i]->HasRank());
    }
    // The listener sits on the source's vita, so a write to the copy must neither raise it nor
    // change the 5.
    copy->Set("vita", 0);
    EXPECT_EQ(source->Get("vita"), 5);
    EXPECT_EQ(raised, 0);
    EXPECT_FALSE(copy->Stats[1]->OnChange.HasSubscribers());
}

TEST(Character, ToConsoleWritesIdAndStatisticsButNotTheBio) {
    {
        LogCapture capture;
        Hero()->ToConsole();
        EXPECT_EQ(capture.Texts(),
                  (std::vector<std::string>{"*** Character ***", "Id: eroe", "stat Forza - 10",
                                            "stat vita - 5", "stat Forza - 99"}));
    }
    LogCapture capture;
    Character empty("x");
    empty.CharacterBio = std::make_shared<CharacterBio>();
    empty.ToConsole();
    EXPECT_EQ(capture.Texts(), (std::vector<std::string>{"*** Character ***", "Id: x"}));
}
