// What a reader sees in the window, under a virtual display: a long paragraph with the bar
// and the cue that it goes on, a timed choice with its seconds, a number prompt with its
// field taking the keys, the start popup asking before a new game replaces a saved reading,
// the card that closes an ending, the book in a landscape window; and a screenshot against a
// frame read back from the live window, which must draw the same text. The pictures stay in
// build/screenshots/ (reader-*.png).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Playthroughs.h"
#include "Screenshot.h"

using namespace bivio;
using namespace bivio::test;

namespace {

namespace fs = std::filesystem;

const std::string BOOK = (fs::path(BIVIO_RESOURCES_DIR) / "Book").string();

Shot Take(const std::string& name, const std::string& playthrough, const std::string& stop,
          std::vector<std::string> extra, const std::string& more = "") {
    TempDir dir;
    std::vector<std::string> args{"--commands",
                                  PlaythroughUpTo(dir.path, playthrough, stop, more).string()};
    args.insert(args.end(), extra.begin(), extra.end());
    return TakeScreenshot(name, BOOK, args);
}

const char* const SETTE_RINTOCCHI = "50-sette-rintocchi-una-luce";

constexpr Rgb MORE_BELOW{63, 72, 79};       // the cue's ground over the paper
constexpr Rgb SCROLL_THUMB{157, 143, 128};  // the bar's thumb over the paper
constexpr Rgb FOCUS_RING{232, 150, 20};
constexpr Rgb BUTTON_SECONDARY{214, 201, 174};
constexpr Rgb BACKDROP{18, 26, 33};

}  // namespace

TEST(ReaderWindow, ALongParagraphShowsWhereTheReaderIsAndThatItGoesOn) {
    // The first paragraph, half a second after it came: the bar has not faded yet.
    Shot shot = Take("reader-long-paragraph", SETTE_RINTOCCHI, "# 1:", {"--frames", "30"});
    ASSERT_TRUE(shot.image);
    // The thumb down the right edge, most of the page's height (a page and a fifth).
    EXPECT_GT(shot.Count(531, 75, 535, 760, SCROLL_THUMB, 12), 2500);
    EXPECT_EQ(shot.Count(531, 800, 535, 940, SCROLL_THUMB, 12), 0);
    // The cue at the bottom: its dark ground and the gold chevron on it.
    EXPECT_GT(shot.Count(230, 905, 310, 955, MORE_BELOW, 12), 1200);
    EXPECT_GT(shot.Count(245, 915, 295, 945, GOLD, 20), 80);
    EXPECT_GT(shot.Dark(36, 400, 504, 900), 8000);
}

TEST(ReaderWindow, ATimedChoiceSaysItsSecondsOnItsButton) {
    // The screenshot book's 20 seconds, 2.5 s after the paragraph came.
    Shot shot =
        TakeScreenshot("reader-timed-choice", (fs::path(BIVIO_FIXTURES_DIR) / "shot-book").string(),
                       {"--debug", "GO_BOOK", "--frames", "150"});
    ASSERT_TRUE(shot.image);
    // "18 s" in gold at the right end of the timed button, beside its gold bar; the choice's
    // own text is light, not gold.
    auto golden = [&](int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const std::uint8_t* p = shot.At(x, y);
                n += p[0] > 150 && p[0] - p[2] > 45;
            }
        return n;
    };
    EXPECT_GT(golden(440, 660, 520, 691), 15);
    EXPECT_EQ(golden(60, 647, 420, 687), 0);
    EXPECT_GT(shot.Count(60, 691, 380, 697, GOLD, 30), 1500);
}

TEST(ReaderWindow, ANumberPromptOpensWithItsFieldTakingTheKeys) {
    Shot shot = Take("reader-number-prompt", SETTE_RINTOCCHI, "type 7", {"--frames", "30"});
    ASSERT_TRUE(shot.image);
    // The question on its card over the dimmed page, the field ringed.
    EXPECT_GT(shot.Dark(60, 380, 480, 420), 400);
    EXPECT_GT(shot.Count(60, 430, 480, 505, FOCUS_RING, 20), 3000);
    EXPECT_EQ(shot.Count(0, 80, 540, 330, PAPER, 30), 0);
}

TEST(ReaderWindow, ANewGameOverASavedReadingAsksFirst) {
    // Back on the cover with the reading saved, then "Nuova partita".
    Shot shot = Take("reader-start-popup-asks", "settings-tour", "# Continua la lettura",
                     {"--frames", "60"}, "1\n");
    ASSERT_TRUE(shot.image);
    // The question's card, its title, "Torna indietro" and "Ricomincia".
    EXPECT_GT(shot.Count(40, 372, 60, 593, PAPER), 3500);
    EXPECT_GT(shot.Dark(100, 395, 440, 430), 250);
    EXPECT_GT(shot.Count(60, 509, 240, 565, BUTTON_SECONDARY), 8000);
    EXPECT_GT(shot.Count(300, 509, 460, 565, BUTTON), 7000);
    // Under it the start popup's card and the cover, both dimmed.
    EXPECT_EQ(shot.Count(40, 620, 500, 680, PAPER, 30), 0);
    EXPECT_EQ(shot.Count(0, 0, 540, 300, PAPER, 30), 0);
}

TEST(ReaderWindow, AnEndingClosesWithItsCard) {
    Shot shot = Take("reader-closing-card", "52-il-faro-resta-al-buio", "# The closing card",
                     {"--frames", "60"});
    ASSERT_TRUE(shot.image);
    // "Fine" large on the card over the dimmed ending, the count, the way to the cover.
    EXPECT_GT(shot.Count(40, 348, 60, 617, PAPER), 4500);
    EXPECT_GT(shot.Dark(200, 360, 340, 425), 400);
    EXPECT_GT(shot.Count(100, 470, 440, 500, {110, 94, 78}, 30), 30);
    EXPECT_GT(shot.Count(100, 533, 440, 589, BUTTON), 15000);
    EXPECT_EQ(shot.Count(0, 80, 540, 330, PAPER, 30), 0);
}

TEST(ReaderWindow, ALandscapeWindowShowsAPortraitColumnAtReadingSize) {
    Shot shot = Take("reader-landscape", SETTE_RINTOCCHI,
                     "# 6:", {"--frames", "60", "--window-size", "1280x720"});
    ASSERT_TRUE(shot.image);
    ASSERT_EQ(shot.image->width, 1280);
    ASSERT_EQ(shot.image->height, 720);
    // The column, 648 wide in the middle; the backdrop on both sides.
    EXPECT_EQ(shot.Count(0, 0, 310, 720, BACKDROP, 6), 310 * 720);
    EXPECT_EQ(shot.Count(970, 0, 1280, 720, BACKDROP, 6), 310 * 720);
    EXPECT_GT(shot.Count(325, 0, 955, 80, BAND, 10), 45000);
    // The text at the column's size (24 px type), not shrunk to the window's height.
    EXPECT_GT(shot.Dark(380, 450, 900, 640), 7000);
    // The footer's avatar within its band.
    EXPECT_TRUE(Near(shot.At(360, 715), BAND));
}

// The live window draws with the display's renderer (OpenGL here), a screenshot in software:
// the text must come out the same, letter for letter (it once was spaced apart in
// screenshots, "L anterna"). The live frame is read back from the virtual display.
TEST(ReaderWindow, AScreenshotDrawsTheTextAsTheLiveWindowDoes) {
    TempDir dir;
    fs::path live = dir / "live.png";
    std::string script =
        "ASAN_OPTIONS=detect_leaks=0 \"$0\" play \"$1\" --prefs \"$2\" --debug GO_BOOK "
        "& pid=$!; sleep 7; import -window root \"$3\"; kill $pid; wait $pid; true";
    RunResult r =
        RunProgram("xvfb-run", {"-a", "-s", "-screen 0 540x960x24", "sh", "-c", script,
                                BIVIO_BINARY, BOOK, (dir / "live.sqlite").string(), live.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    Shot window{Resources::DecodeTexture(live, "live")};
    ASSERT_TRUE(window.image) << r.err;
    ASSERT_EQ(window.image->width, 540);
    Shot shot = TakeScreenshot("reader-live-twin", BOOK, {"--debug", "GO_BOOK", "--frames", "240"});
    ASSERT_TRUE(shot.image);

    // The title in the header and the paragraph's text under the picture.
    const struct {
        const char* what;
        int x0, y0, x1, y1;
    } regions[] = {{"title", 100, 15, 440, 60}, {"text", 36, 400, 504, 900}};
    for (const auto& g : regions) {
        int differ = 0, ink = 0;
        for (int y = g.y0; y < g.y1; ++y)
            for (int x = g.x0; x < g.x1; ++x) {
                const std::uint8_t* a = window.At(x, y);
                const std::uint8_t* b = shot.At(x, y);
                bool same = true;
                for (int i = 0; i < 3; ++i) same = same && std::abs(a[i] - b[i]) <= 24;
                differ += !same;
                ink += a[0] < 90 || a[0] > 200;
            }
        EXPECT_GT(ink, 500) << g.what;  // there is text to compare
        EXPECT_LE(differ, (g.x1 - g.x0) * (g.y1 - g.y0) / 500) << g.what;
    }
}
