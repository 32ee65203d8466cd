// The score screen: its sums, the rank a total reaches and the table of ranks, absent lists,
// the one close that ends the story, the review prompts and the outreach actions.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "PlayerHarness.h"
#include "base/Log.h"
#include "session/BookController.h"
#include "ui/UrlOpener.h"
#include "ui/book/ClosingCard.h"
#include "ui/cover/PopupView.h"
#include "ui/dialogs/YesNoDialog.h"
#include "ui/score/Score.h"
#include "ui/settings/Social.h"

using namespace bivio;
using namespace bivio::test;

namespace {

// Each number is the highest total that still earns its rank: up to 10 is A, 11 to 20 is B, and
// the last rank also takes whatever lies above its 30.
const CoupleList RANKS{{{10, "A"}, {20, "B"}, {30, "C"}}};

// A closed score stays in the tree until the frame ends, so those already asked to go are skipped;
// otherwise a score just closed would still count as open.
std::vector<Score*> OpenScores(Player& p) {
    std::vector<Score*> out;
    for (Score* s : p.Screen("Book")->GetComponentsInChildren<Score>(true))
        if (!s->GetElement().IsDestroyRequested()) out.push_back(s);
    return out;
}

// The same filter as for the scores: a prompt that has been answered is not counted beside the one
// that follows it.
std::vector<YesNoDialog*> OpenDialogs(Player& p) {
    std::vector<YesNoDialog*> out;
    for (YesNoDialog* d : p.Screen("Book")->GetComponentsInChildren<YesNoDialog>())
        if (!d->GetElement().IsDestroyRequested()) out.push_back(d);
    return out;
}

// Looks at the hierarchy, not at the text: a label with an empty text can be shown, and a hidden
// one can still hold its text. An unset reference counts as not shown.
bool Shown(const Ref<Label>& l) {
    return l && l->GetElement().ActiveInHierarchy();
}
bool Shown(const Ref<Element>& e) {
    return e && e->ActiveInHierarchy();
}

// The score-book fixture on the book screen; the score screen is made as the book controller
// makes it and started in the next frame.
struct ScoreScreen : ::testing::Test {
    // Declared before the player, so it already listens while the scene is built and is destroyed
    // after it.
    LogCapture log;
    Player p{"score-book"};
    // Shared with the screens that Open makes, so a test reads here which addresses they opened or
    // shared.
    std::shared_ptr<RecordingUrlOpener> opener = std::make_shared<RecordingUrlOpener>();

    // A failed ASSERT inside NewGame is fatal within SetUp, and GoogleTest then skips the test's
    // body, so no test runs on a book that never appeared.
    void SetUp() override { p.NewGame(); }
    // Scores opened earlier are left in place, so several can be up in one test and their
    // references stay usable until they are closed. A click by text takes the first match in the
    // tree, so tests that click keep a single score open.
    Score& Open(std::int32_t final, const CoupleList& ranks, const CoupleList& badges,
                const CoupleList& stats, RuntimePlatform platform = RuntimePlatform::Linux,
                SocialSettings settings = {}) {
        auto& score = dynamic_cast<Score&>(*p.Book().CreateScore());
        // The opener, platform and settings are set before the frame in which the screen starts,
        // because which buttons it offers depends on them.
        score.opener = opener;
        score.platform = platform;
        score.settings = std::move(settings);
        score.Render(final, ranks, badges, stats);
        p.Frames(1);
        return score;
    }
};

}  // namespace

// Thresholds are inclusive: 10 is still A, while 11 passes A's 10 and stops at B's 20. 31 passes
// all three and falls back to the last, C. Three times INT32_MAX is 6442450941, which needs the
// 64-bit total.
TEST(ScoreRules, TheRankIsTheFirstThresholdAtOrAboveTheTotalElseTheLast) {
    struct Case {
        std::int64_t total;
        const char* rank;
    } cases[] = {{10, "A"}, {11, "B"}, {20, "B"},
                 {21, "C"}, {30, "C"}, {31, "C"},
                 {0, "A"},  {-5, "A"}, {int64_t(INT32_MAX) * 3, "C"}};
    for (const Case& c : cases) EXPECT_EQ(Score::RankFor(c.total, RANKS), c.rank) << c.total;
    // With no list, or a list with nothing in it, there is no last rank to fall back on, so the
    // result is empty.
    EXPECT_EQ(Score::RankFor(5, std::nullopt), std::nullopt);
    EXPECT_EQ(Score::RankFor(5, CoupleList{std::vector<Couple>{}}), std::nullopt);
}

// A range starts one above the threshold before it, the first at 0. The last rank's own threshold
// is not written: C's 30 appears as "21+", in agreement with RankFor, which gives C to any total
// above 20.
TEST(ScoreRules, TheRankTableGivesEachRankItsRangeAndLeavesTheLastOpen) {
    EXPECT_EQ(Score::RenderRankTable(RANKS), "A    0-10\nB    11-20\nC    21+");
    EXPECT_EQ(Score::RenderRankTable(CoupleList{{{10, "A"}, {20, "B"}}}), "A    0-10\nB    11+");
    // One rank takes every total; no ranks, no table.
    EXPECT_EQ(Score::RenderRankTable(CoupleList{{{10, "A"}}}), "A    0+");
    EXPECT_EQ(Score::RenderRankTable(std::nullopt), "");
    // A threshold at the top of the integers does not wrap into the next range.
    EXPECT_EQ(Score::RenderRankTable(CoupleList{{{INT32_MAX, "A"}, {INT32_MAX, "B"}}}),
              "A    0-2147483647\nB    2147483648+");
}

// Worked sum: badges 3 + 4, statistics 6 + 2 and the ending's 5 make 20.
TEST(ScoreRules, TheTotalAddsTheEndingTheBadgesAndTheStatisticsWithoutWrapping) {
    EXPECT_EQ(Score::CalculateTotal(CoupleList{{{3, "x"}, {4, "y"}}},
                                    CoupleList{{{6, "S"}, {2, "T"}}}, 5),
              20);
    // An absent list adds nothing, and a negative ending is kept as it is, not raised to zero.
    EXPECT_EQ(Score::CalculateTotal(std::nullopt, std::nullopt, -7), -7);
    EXPECT_EQ(Score::CalculateTotal(CoupleList{{{INT32_MAX, "x"}}}, CoupleList{{{INT32_MAX, "S"}}},
                                    INT32_MAX),
              std::int64_t(INT32_MAX) * 3);
}

// Badges show only their sum, 3 + 4 = 7, while statistics get a line each, closed by a newline.
// The total 7 + 8 + 5 = 20 lands exactly on B's threshold and so is still B.
TEST_F(ScoreScreen, ShowsTheWorkedExample) {
    Score& s = Open(5, RANKS, CoupleList{{{3, "x"}, {4, "y"}}}, CoupleList{{{6, "S"}, {2, "T"}}});
    EXPECT_EQ(s.BadgesTxt->text, "Distintivi 7");
    EXPECT_EQ(s.StatsTxt->text, "S 6\nT 2\n");
    EXPECT_EQ(s.FinalTxt->text, "Finale 5");
    EXPECT_EQ(s.TotalTxt->text, "Totale 20");
    EXPECT_EQ(s.RankTxt->text, "Il tuo Rank\n<color=red>B</color>");
    EXPECT_EQ(s.RankTable->text, "A    0-10\nB    11-20\nC    21+");
    for (const auto* l : {&s.BadgesTxt, &s.StatsTxt, &s.FinalTxt, &s.TotalTxt, &s.RankTxt})
        EXPECT_TRUE(Shown(*l));
    EXPECT_TRUE(Shown(s.RankTableGO));
    EXPECT_EQ(s.ScrollRect->VerticalNormalizedPosition(), 1);
}

TEST_F(ScoreScreen, AbsentListsHideTheirLabelsAndBothAbsentHideTheTotal) {
    // With both lists absent the total equals the ending's 25. Its label is hidden but still
    // filled in, and the rank is worked out as usual: 25 is above 20 and within 30, so C.
    Score& none = Open(25, RANKS, std::nullopt, std::nullopt);
    EXPECT_FALSE(Shown(none.BadgesTxt));
    EXPECT_FALSE(Shown(none.StatsTxt));
    EXPECT_FALSE(Shown(none.TotalTxt));
    EXPECT_EQ(none.TotalTxt->text, "Totale 25");
    EXPECT_EQ(none.FinalTxt->text, "Finale 25");
    EXPECT_EQ(none.RankTxt->text, "Il tuo Rank\n<color=red>C</color>");  // from the ending alone

    // A list that is present but empty differs from an absent one: its label stays, reading 0, and
    // one present list is enough to show the total.
    Score& empty = Open(5, RANKS, CoupleList{std::vector<Couple>{}}, std::nullopt);
    EXPECT_TRUE(Shown(empty.BadgesTxt));
    EXPECT_EQ(empty.BadgesTxt->text, "Distintivi 0");
    EXPECT_FALSE(Shown(empty.StatsTxt));
    EXPECT_TRUE(Shown(empty.TotalTxt));

    // The statistics label is active although its text is empty, which is why Shown and the text
    // are checked apart.
    Score& noStats = Open(5, RANKS, std::nullopt, CoupleList{std::vector<Couple>{}});
    EXPECT_TRUE(Shown(noStats.StatsTxt));
    EXPECT_EQ(noStats.StatsTxt->text, "");
    EXPECT_TRUE(Shown(noStats.TotalTxt));
}

// Only the rank label and the table go. The total is still summed, 5 + 3 = 8, and the missing
// ranks are reported as a warning, not as a failure.
TEST_F(ScoreScreen, ABookWithoutRanksShowsThePointsWithoutARank) {
    Score& s = Open(5, std::nullopt, CoupleList{{{3, "x"}}}, std::nullopt);
    EXPECT_FALSE(Shown(s.RankTxt));
    EXPECT_FALSE(Shown(s.RankTableGO));
    EXPECT_EQ(s.TotalTxt->text, "Totale 8");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "A ranked ending, but the book declares no ranks"));
}

TEST_F(ScoreScreen, TheRankedEndingEndsTheStoryOnlyWhenTheScreenClosesAndOnlyOnce) {
    std::vector<std::string> endings;
    // Listening starts before the ending is pressed, so an end raised too early, while the score
    // is still up, would be caught by the empty check below.
    p.Game().GetBookController()->OnEndOfTheStory.Add(
        [&](const std::shared_ptr<EndOfTheStory>& e) { endings.push_back(e->Text); });
    // The two badges' popups stay up over the page; they hold nothing back.
    ASSERT_TRUE(p.Click("Avanti"));
    ASSERT_TRUE(p.Click("Arrivo"));
    auto scores = OpenScores(p);
    ASSERT_EQ(scores.size(), 1u);
    Score& s = *scores[0];
    // What the book controller hands over: the ending's 5, badges 3 + 4, ranked S 6 and T 2.
    EXPECT_EQ(s.BadgesTxt->text, "Distintivi 7");
    EXPECT_EQ(s.StatsTxt->text, "S 6\nT 2\n");
    EXPECT_EQ(s.RankTxt->text, "Il tuo Rank\n<color=red>B</color>");
    // A few frames with the score left open, to show that time alone does not end the story.
    p.Frames(3);
    EXPECT_TRUE(endings.empty());
    EXPECT_EQ(p.Game().GetState(), GameState::STARTED);
    // The book under it takes no click while the score is up.
    EXPECT_FALSE(p.Click("Arrivo"));

    ASSERT_TRUE(p.Click("Chiudi"));
    // Click runs one frame, and the end has been raised by the time it returns. The extra frame
    // further down would reveal a second raise.
    EXPECT_EQ(endings, std::vector<std::string>{"Arrivo"});
    EXPECT_EQ(p.Game().GetState(), GameState::FINISHED);
    p.Frames(1);
    EXPECT_EQ(endings.size(), 1u);
    EXPECT_TRUE(OpenScores(p).empty());
}

// The ending pressed again while the book fades out towards the cover would open a second
// score screen, which the next game would find over its first paragraph.
TEST_F(ScoreScreen, TheEndingCannotBePressedAgainWhileTheBookFadesOut) {
    ASSERT_TRUE(p.Click("Avanti"));
    ASSERT_TRUE(p.Click("Arrivo"));
    ASSERT_TRUE(p.Click("Chiudi"));
    p.Frames(3);
    // Then the closing card, over the ending.
    EXPECT_FALSE(p.Click("Arrivo"));
    ASSERT_TRUE(p.Click(ClosingCard::BUTTON));
    p.Frames(3);
    // Proves the fade is still under way; if the book were already invisible, the refused click
    // below would say nothing about the fade.
    ASSERT_GT(p.Alpha("Book"), 0);
    EXPECT_FALSE(p.Click("Arrivo"));
    p.Seconds(2.5f);
    EXPECT_EQ(p.Alpha("Cover"), 1);
    ASSERT_TRUE(p.Click("Inizia a leggere"));
    p.Seconds(1);
    ASSERT_TRUE(p.Click("Nuova partita"));
    // The reading saved is the ending's paragraph: a new game asks first.
    p.Seconds(1);
    ASSERT_TRUE(p.Click(PopupView::CONFIRM_YES));
    p.Seconds(2.5f);
    EXPECT_EQ(p.Alpha("Book"), 1);
    // The new game's page must come up with no score left over from the earlier ending.
    EXPECT_TRUE(OpenScores(p).empty());
}

TEST_F(ScoreScreen, ASecondCloseRaisesNothing) {
    Score& s = Open(1, RANKS, {}, {});
    int closes = 0;
    s.OnClose().Add([&] { ++closes; });
    // Both closes are called directly with no frame between them, so the second reaches a screen
    // that is closed but not yet removed.
    s.Close();
    s.Close();  // before the screen is gone at the end of the frame
    EXPECT_EQ(closes, 1);
    p.Frames(1);
    EXPECT_TRUE(OpenScores(p).empty());
}

// The three screens pile up, so each check reads the button of the score just returned and does
// not search the tree.
TEST_F(ScoreScreen, TheRateButtonFollowsThePlatformsStoreAddress) {
    // The fixture's record has an iPhone address and no Android one.
    EXPECT_TRUE(Shown(Open(1, RANKS, {}, {}, RuntimePlatform::Linux).RateGO));
    EXPECT_TRUE(Shown(Open(1, RANKS, {}, {}, RuntimePlatform::IPhone).RateGO));
    EXPECT_FALSE(Shown(Open(1, RANKS, {}, {}, RuntimePlatform::Android).RateGO));
}

TEST(ScoreScreenAssets, WithoutTheAppInformationTheRateButtonGoesAndTheIconStays) {
    // Made before the player, so an error logged at any point from the scene's building onwards is
    // captured.
    LogCapture log;
    Player p;  // reader-book: no record, no icon, no placeholder icon
    p.NewGame();
    auto& s = dynamic_cast<Score&>(*p.Book().CreateScore());
    s.Render(1, RANKS, std::nullopt, std::nullopt);
    p.Frames(1);
    EXPECT_FALSE(Shown(s.RateGO));
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "The app-information asset Book/AppInfo was not found"));
    // The image control itself is still there; it merely has no picture.
    EXPECT_EQ(s.Image->picture, nullptr);
}

TEST_F(ScoreScreen, ShowsTheBooksIcon) {
    Score& s = Open(1, RANKS, {}, {});
    ASSERT_NE(s.Image->picture, nullptr);
    EXPECT_EQ(s.Image->picture->texture->width, 6);  // the fixture's icon
}

TEST_F(ScoreScreen, NoThenLaterLeavesOnlyTheScoreAndYesSendsTheFeedbackMail) {
    // Only the mail address is set; the other three stay empty.
    SocialSettings settings{"libri@example.org", "", "", ""};
    Open(1, RANKS, {}, {}, RuntimePlatform::Linux, settings);
    ASSERT_TRUE(p.Click("Valuta l'app"));
    auto dialogs = OpenDialogs(p);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0]->TitleTxt->text, "Il Tuo Parere Conta!");
    EXPECT_EQ(dialogs[0]->BodyTxt->text,
              "Facci sapere cosa pensi della nostra app per aiutarci a migliorare!\n\nTi piace "
              "questa storia?");
    EXPECT_TRUE(Shown(dialogs[0]->CancelBtn));
    EXPECT_FALSE(p.Click("Chiudi"));  // the score waits under the prompt

    // NO replaces the first prompt with a second one, so there is still exactly one dialog, now
    // without a cancel button.
    ASSERT_TRUE(p.Click("NO"));
    dialogs = OpenDialogs(p);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0]->TitleTxt->text, "Dicci Perchè");
    EXPECT_FALSE(Shown(dialogs[0]->CancelBtn));
    ASSERT_TRUE(p.Click("Più tardi"));
    p.Frames(1);
    EXPECT_TRUE(OpenDialogs(p).empty());
    EXPECT_EQ(OpenScores(p).size(), 1u);
    EXPECT_TRUE(opener->opened.empty());

    // The same score can be asked again after "Più tardi"; this time the second prompt is answered
    // with yes.
    ASSERT_TRUE(p.Click("Valuta l'app"));
    ASSERT_TRUE(p.Click("NO"));
    ASSERT_TRUE(p.Click("SÌ"));
    ASSERT_EQ(opener->opened.size(), 1u);
    // The expected address carries the product name as it is, so the comparison holds only for a
    // name that escaping leaves unchanged. The brackets, spaces, line breaks and the two bytes of
    // "è" are written out escaped.
    EXPECT_EQ(opener->opened[0],
              "mailto:libri@example.org?subject=%5B" + AppInfo::ProductName() +
                  "%5D%20-%20Feedback&body=Dicci%20cosa%20pensi%2C%20per%20noi%20%C3%A8%20molto%"
                  "20importante%21%0A%0AGrazie%21");
    ASSERT_TRUE(p.Click("Chiudi"));
    EXPECT_TRUE(OpenScores(p).empty());
}

TEST_F(ScoreScreen, YesAsksForAReviewThatOpensTheStorePageOfThePlatform) {
    Open(1, RANKS, {}, {}, RuntimePlatform::IPhone);
    ASSERT_TRUE(p.Click("Valuta l'app"));
    ASSERT_TRUE(p.Click("SÌ"));
    auto dialogs = OpenDialogs(p);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0]->TitleTxt->text, "GRAZIE!");
    ASSERT_TRUE(p.Click("SÌ, certo!"));
    // The address comes from the app's record for the iPhone platform, not from the social
    // settings, which are left empty here.
    EXPECT_EQ(opener->opened, std::vector<std::string>{"https://apps.example/it/app/id1"});

    // Cancel closes the first prompt with nothing after it.
    ASSERT_TRUE(p.Click("Valuta l'app"));
    ASSERT_TRUE(p.Click("Annulla"));
    p.Frames(1);
    EXPECT_TRUE(OpenDialogs(p).empty());
    EXPECT_EQ(opener->opened.size(), 1u);
}

TEST_F(ScoreScreen, OffersOnlyTheActionsWhoseAddressIsSetAndRoutesThem) {
    Score& bare = Open(1, RANKS, {}, {});
    for (const auto* e : {&bare.ShareGO, &bare.FollowGO, &bare.IWantMoreGO, &bare.CatalogGO})
        EXPECT_FALSE(Shown(*e));
    // Closed before the next score opens, so the clicks by text below meet only the one with
    // addresses.
    bare.Close();

    // In order: the mail address, the base of the shared page, the base of the catalogue and the
    // page to follow.
    Open(1, RANKS, {}, {}, RuntimePlatform::Linux,
         {"libri@example.org", "https://example.org/libri/", "https://example.org/",
          "https://social.example/libri"});
    // The order of the clicks fixes the order of the opened addresses: follow, catalogue, mail.
    // Sharing goes to a list of its own.
    for (const char* button : {"Condividi", "Seguici", "Altri libri", "Voglio un seguito!"})
        ASSERT_TRUE(p.Click(button)) << button;
    std::string product = AppInfo::ProductName(), lower;
    // The shared page's file name is the product name in lower case. The cast is needed because
    // tolower is undefined for negative char values.
    for (char c : product) lower += char(std::tolower(static_cast<unsigned char>(c)));
    ASSERT_EQ(opener->shared.size(), 1u);
    EXPECT_EQ(opener->shared[0].first, product);
    EXPECT_EQ(opener->shared[0].second, "https://example.org/libri/" + lower + ".html");
    ASSERT_EQ(opener->opened.size(), 3u);
    EXPECT_EQ(opener->opened[0], "https://social.example/libri");
    EXPECT_EQ(opener->opened[1], "https://example.org/catalog");
    // rfind limited to position 0 matches only at the start, so 0 means the address begins this
    // way; the rest of the mail's body is not compared.
    EXPECT_EQ(
        opener->opened[2].rfind("mailto:libri@example.org?subject=%5B" + product +
                                    "%5D%20-%20Desidero%20un%20altro%20capitolo%21&body=Se%20ti",
                                0),
        0u)
        << opener->opened[2];
}

TEST(SocialEscape, EncodesAsUtf8BytesWithSpacesAsPercent20) {
    EXPECT_EQ(Social::MyEscapeURL("[Titolo] - Feedback"), "%5BTitolo%5D%20-%20Feedback");
    // A literal plus must become %2B, since form decoding reads a bare plus as a space.
    EXPECT_EQ(Social::MyEscapeURL("a+b & c=d?"), "a%2Bb%20%26%20c%3Dd%3F");
    EXPECT_EQ(Social::MyEscapeURL("è\n"), "%C3%A8%0A");
    EXPECT_EQ(Social::MyEscapeURL("Az09-_.~"), "Az09-_.~");
}

TEST(UrlOpener, HandsTheAddressToTheProgramAsOneArgumentWithoutAShell) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    auto dir =
        std::filesystem::temp_directory_path() / ("bivio-opener-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto script = dir / "fake-open";
    auto out = dir / "args";
    {
        std::ofstream f(script);
        f << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" << out.string()
          << ".tmp\"\nmv \"" << out.string() << ".tmp\" \"" << out.string() << "\"\n";
    }
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    XdgUrlOpener opener(script.string());
    // A shell would split this at the space and the semicolon, run touch and expand $(id). Passed
    // as one argument, it must arrive unchanged and leave no "pwned" file.
    const std::string url =
        "https://example.org/a b;touch \"" + (dir / "pwned").string() + "\"&$(id)";
    ASSERT_TRUE(opener.Open(url));
    // Open does not wait for the program to finish, so the test polls for its output, 500 times 10
    // ms, about five seconds at most.
    for (int i = 0; i < 500 && !std::filesystem::exists(out); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(out);
    std::string all((std::istreambuf_iterator<char>(in)), {});
    // A single line equal to the whole address shows that the program received exactly one
    // argument.
    EXPECT_EQ(all, url + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
    // Not an address: refused before anything starts.
    LogCapture log;
    // A leading dash would reach the program as an option, not an address; a bare path and an
    // empty text are turned down too.
    EXPECT_FALSE(opener.Open("--help"));
    EXPECT_FALSE(opener.Open("/etc/passwd"));
    EXPECT_FALSE(opener.Open(""));
    // An address needs a scheme but not the double slash, so the feedback mails pass.
    EXPECT_TRUE(IUrlOpener::IsAbsoluteAddress("mailto:x@example.org"));
    std::filesystem::remove_all(dir);
}
