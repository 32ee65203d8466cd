/*
 * Checks the logger, events, debug flags and regular expressions by their visible results: exact
 * lines, call order and matched groups. Much of what is tested is state shared by the whole
 * process, such as the log's target, its quiet setting, the static events and Debugger::Instance.
 * The tests therefore keep a LogCapture or a Debugger in a scope of its own, or reset what they
 * registered. Log lines are read back through a LogCapture, from stderr or from the file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "base/Debugger.h"
#include "base/Event.h"
#include "base/Log.h"
#include "base/Regex.h"
#include "testing/TempDir.h"

using namespace bivio;
using bivio::test::TempDir;

TEST(Log, CaptureRecordsExactLinesWithLevels) {
    LogCapture capture;
    Log::Info("a");
    Log::Warning("b {}", 2);
    Log::Error("c");
    EXPECT_EQ(capture.Lines(),
              (std::vector<LogLine>{
                  {LogLevel::Info, "a"}, {LogLevel::Warning, "b 2"}, {LogLevel::Error, "c"}}));
}

TEST(Log, ControlCharactersOfWhatIsLoggedAreWrittenEscaped) {
    // The log is read in a terminal (stderr, the file): a remote link or a book's line in it
    // must not set the terminal's title.
    {
        LogCapture capture;
        // ESC and BEL come out as the visible text \x1b and \x07, while the tab and the accented
        // letter stay as they are.
        Log::Info("Banner link: https://x.example/\x1b]0;preso\x07 città\ttab");
        EXPECT_EQ(capture.Texts(),
                  std::vector<std::string>{"Banner link: https://x.example/\\x1b]0;preso\\x07 "
                                           "città\ttab"});
    }
    testing::internal::CaptureStderr();
    // Set explicitly, since the check below needs Report to write to stderr whatever was set
    // before.
    Log::SetQuiet(false);
    Log::Report("il libro \x1b[2J non si legge");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.find('\x1b'), std::string::npos) << err;
    EXPECT_NE(err.find("il libro \\x1b[2J non si legge"), std::string::npos) << err;
}

TEST(Log, AFileTakesEveryLineUpToItsLimitThenStartsAgainKeepingTheOldOne) {
    // The log goes to the file for the rest of this test's process.
    TempDir dir;
    const auto path = dir / "data" / "bivio.log";
    // The "data" folder doesn't exist yet in the temporary directory, so ToFile has to create it
    // along with the file.
    ASSERT_TRUE(Log::ToFile(path, false));
    testing::internal::CaptureStderr();
    Log::Info("uno");
    Log::Report("il libro non si legge");
    const std::string err = testing::internal::GetCapturedStderr();
    // Only what a person must see reaches stderr.
    EXPECT_EQ(err, "bivio: il libro non si legge\n");
    auto slurp = [](const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    std::string log = slurp(path);
    EXPECT_NE(log.find("] [info] uno\n"), std::string::npos) << log;
    EXPECT_NE(log.find("] [error] il libro non si legge\n"), std::string::npos) << log;

    const std::string line(1000, 'x');
    // Only the text of the lines is counted, not the prefix the log adds. The loop ends once that
    // text alone exceeds the limit, so the file must have started again at least once by then.
    for (std::size_t written = 0; written <= Log::LOG_FILE_LIMIT; written += line.size())
        Log::Info(line);
    Log::Info("dopo");
    EXPECT_LE(std::filesystem::file_size(path), Log::LOG_FILE_LIMIT);
    EXPECT_NE(slurp(path).find("] [info] dopo\n"), std::string::npos);
    const auto kept = dir / "data" / "bivio.1.log";
    ASSERT_TRUE(std::filesystem::exists(kept));
    // "uno" was the first line logged, so finding it here shows that the old file was moved aside
    // with its beginning intact.
    EXPECT_NE(slurp(kept).find("] [info] uno\n"), std::string::npos);

    // A file that cannot be made: nothing is lost on the way, Report still reaches stderr.
    EXPECT_FALSE(Log::ToFile(path / "not-a-folder" / "bivio.log", false));
    testing::internal::CaptureStderr();
    Log::Info("due");
    Log::Report("ancora");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "bivio: ancora\n");
}

TEST(Event, HandlersRunInOrderAndCanBeRemovedWhileRaising) {
    Event<int> e;
    std::vector<int> seen;
    // Declared ahead of the first handler, which captures it by reference: the id is known only
    // after the second Add, and is read when the event is raised.
    HandlerId second = 0;
    e.Add([&](int v) {
        seen.push_back(v);
        e.Remove(second);  // takes effect from the next raise
    });
    second = e.Add([&](int v) { seen.push_back(v * 10); });
    e.Invoke(1);
    e.Invoke(2);
    // The first raise gives 1 and then 10, because the handler removed midway still runs in that
    // round. The second raise gives only 2.
    EXPECT_EQ(seen, (std::vector<int>{1, 10, 2}));
}

TEST(Event, StaticEventsAreClearedTogether) {
    static StaticEvent<> classWide;
    int calls = 0;
    classWide.Add([&] { ++calls; });
    // The handler holds a reference to the local counter while the event outlives the test, so it
    // must be gone before the test returns.
    StaticEvents::ResetAll();
    classWide.Invoke();
    EXPECT_EQ(calls, 0);
}

TEST(Debugger, StartsAllOffLogsClearAndFirstInstanceWins) {
    LogCapture capture;
    {
        Debugger first;
        first.CHAPTER_LOG = true;
        Debugger second;
        EXPECT_EQ(Debugger::Instance, &first);
        // The flag was set on the first instance before the second was built, so it also shows
        // that building another leaves the first one's flags alone.
        EXPECT_TRUE(Debugger::On(&Debugger::CHAPTER_LOG));
        first.ClearAllFlags();
        EXPECT_FALSE(Debugger::On(&Debugger::CHAPTER_LOG));
    }
    EXPECT_EQ(Debugger::Instance, nullptr);
    // With no instance left, asking for a flag answers false, so callers needn't check Instance
    // first.
    EXPECT_FALSE(Debugger::On(&Debugger::CHAPTER_LOG));
    // One line from building each of the two instances and one from the explicit call.
    EXPECT_EQ(capture.Texts(),
              (std::vector<std::string>{"Clear Flags", "Clear Flags", "Clear Flags"}));
}

TEST(Regex, WordClassMatchesAccentedLettersAndCaselessFoldsUnicode) {
    // A hyphen belongs to the label only between word characters, and the match ends at the space:
    // "città-è" is taken and "resto" is not.
    Regex label(R"(^\s*#\s*(\w+(?:-\w+)*))");
    auto m = label.Match("  # città-è resto");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->Group(1), "città-è");

    Regex caseless("perché", Regex::IgnoreCase);
    EXPECT_TRUE(caseless.IsMatch("PERCHÉ"));
    Regex sensitive("perché");
    EXPECT_FALSE(sensitive.IsMatch("PERCHÉ"));
}

TEST(Regex, SearchesAnywhereUnlessAnchoredAndReportsUnsetGroups) {
    Regex anywhere(R"(@inventario\s*(\w+))");
    EXPECT_TRUE(anywhere.IsMatch("testo @inventario svuota"));
    Regex anchored(R"(^\s*@pix)");
    EXPECT_FALSE(anchored.IsMatch("x @pix up a"));

    Regex optional(R"(a(b)?(c))");
    auto m = optional.Match("ac");
    ASSERT_TRUE(m);
    // Group gives an empty string for a group that took no part in the match, so only HasGroup
    // tells that from one that matched nothing.
    EXPECT_FALSE(m->HasGroup(1));
    EXPECT_EQ(m->Group(1), "");
    EXPECT_EQ(m->Group(2), "c");
}

TEST(Regex, MatchesListsEveryMatchAndInvalidUtf8NeverMatches) {
    Regex r(R"(@r(\d))");
    auto all = r.Matches("@r1 x @r2 @r3");
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[2].Group(1), "3");

    // The byte 0xFF can't occur in UTF-8. It comes after a perfectly good "@r1", and still the
    // whole subject counts as no match.
    std::string bad = "@r1 \xff";
    EXPECT_FALSE(Regex::IsValidUtf8(bad));
    EXPECT_FALSE(r.IsMatch(bad));
    EXPECT_TRUE(Regex::IsValidUtf8("città"));
}
