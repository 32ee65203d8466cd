// The bundled book in its window under a virtual display: the cover, a paragraph with its
// picture and the footer, the dice test, two endings and the score screen, the character
// sheet's pages, the inventory and badge panels and the badge popup, the settings panel and
// the credits. The screens after the
// cover are reached by playing the start of a playthrough (tests/playthroughs/) before the
// screenshot. The pictures stay in build/screenshots/ (book-*.png) for people to look at.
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

Shot Take(const std::string& name, const std::string& playthrough, const std::string& stop) {
    TempDir dir;
    std::vector<std::string> args{
        "--commands", PlaythroughUpTo(dir.path, playthrough, stop).string(), "--frames", "60"};
    for (const Playthrough& p : PLAYTHROUGHS)
        if (p.file == playthrough && p.seed)
            args.insert(args.end(), {"--seed", std::to_string(*p.seed)});
    return TakeScreenshot(name, BOOK, args);
}

const char* const SETTE_RINTOCCHI = "50-sette-rintocchi-una-luce";
const char* const PANELS = "panels-tour";
const char* const SETTINGS = "settings-tour";

constexpr Rgb BLACK{0, 0, 0};
constexpr Rgb PAPER_SHADE{233, 222, 199};
constexpr Rgb BUTTON_SECONDARY{214, 201, 174};

}  // namespace

TEST(BundledBookScreenshot, TheCover) {
    Shot shot = TakeScreenshot("book-cover", BOOK, {"--frames", "170"});
    ASSERT_TRUE(shot.image);
    ASSERT_EQ(shot.image->width, 540);
    ASSERT_EQ(shot.image->height, 960);
    // The title picture in amber over the night sky, the gold start button with its label.
    EXPECT_GT(shot.Count(80, 180, 460, 320, {242, 180, 65}, 20), 3000);
    EXPECT_GT(shot.Count(120, 780, 420, 830, GOLD), 8000);
    EXPECT_GT(shot.Dark(180, 790, 360, 820), 200);
    // The author under the title.
    EXPECT_GT(shot.Count(190, 385, 350, 412, {236, 230, 214}, 40), 100);
}

TEST(BundledBookScreenshot, AParagraphWithItsPictureAndTheFooter) {
    // The bell tower (paragraph 6), as Tobia.
    Shot shot = Take("book-paragraph", SETTE_RINTOCCHI, "# 6:");
    ASSERT_TRUE(shot.image);
    ASSERT_EQ(shot.image->height, 960);
    EXPECT_TRUE(Near(shot.At(10, 10), BAND));
    EXPECT_TRUE(Near(shot.At(10, 955), BAND));
    // The picture above the text: the bronze bell, hardly any paper.
    EXPECT_GT(shot.Count(200, 180, 340, 320, {155, 111, 67}, 30), 2000);
    EXPECT_LT(shot.Count(60, 120, 480, 370, PAPER, 12), 2000);
    // The text under it.
    EXPECT_GT(shot.Dark(36, 400, 504, 860), 8000);
    // The footer: the statistics' icons on their discs, their numbers, the avatar.
    EXPECT_GT(shot.Count(10, 885, 60, 945, {232, 220, 192}, 20), 300);
    EXPECT_GT(shot.Count(52, 888, 80, 912, {244, 236, 216}, 60), 30);
    EXPECT_LT(shot.Count(455, 875, 530, 945, BAND, 10), 2000);
}

TEST(BundledBookScreenshot, TheDiceTest) {
    // The jump in the lighthouse (paragraph 41), thrown and failed, as the route needs.
    Shot shot = Take("book-dice", "45-il-vuoto-della-scala", "# The dice: Continua");
    ASSERT_TRUE(shot.image);
    // The dice on their green table, the result under it, the button to go on.
    EXPECT_GT(shot.Count(60, 270, 480, 620, {34, 92, 70}, 10), 80000);
    EXPECT_GT(shot.Count(60, 270, 480, 620, {233, 230, 219}, 10), 1500);
    EXPECT_GT(shot.Count(200, 770, 340, 805, {168, 33, 35}, 30), 300);
    EXPECT_GT(shot.Count(40, 860, 500, 912, BUTTON), 15000);
}

TEST(BundledBookScreenshot, AnEndingAndItsScoreScreen) {
    // Ending 50, once the badge it gives has been shown: the paragraph, with the dawn picture
    // starting under the text.
    Shot ending = Take("book-ending", SETTE_RINTOCCHI, "# 50:");
    ASSERT_TRUE(ending.image);
    EXPECT_TRUE(Near(ending.At(10, 10), BAND));
    EXPECT_GT(ending.Dark(36, 90, 504, 700), 12000);
    EXPECT_LT(ending.Count(60, 775, 480, 860, PAPER, 12), 3000);
    // Its score screen: the rank reached in red, the total, the close button at the bottom.
    Shot score = Take("book-score", SETTE_RINTOCCHI, "# The score screen");
    ASSERT_TRUE(score.image);
    EXPECT_TRUE(Near(score.At(10, 10), BAND));
    EXPECT_GT(score.Count(150, 283, 400, 323, {255, 0, 0}, 30), 300);
    EXPECT_GT(score.Dark(60, 490, 160, 515), 150);
    EXPECT_GT(score.Count(40, 880, 500, 940, BUTTON), 15000);
}

TEST(BundledBookScreenshot, ANegativeEnding) {
    // Ending 52: a short paragraph and its one button.
    Shot shot = Take("book-ending-negative", "52-il-faro-resta-al-buio", "# 52:");
    ASSERT_TRUE(shot.image);
    EXPECT_GT(shot.Dark(36, 95, 504, 375), 5000);
    EXPECT_GT(shot.Count(40, 352, 500, 400, BUTTON), 15000);
    EXPECT_GT(shot.Count(200, 361, 340, 386, {240, 235, 222}, 40), 150);
    EXPECT_GT(shot.Count(36, 430, 504, 860, PAPER, 30), 100000);
}

TEST(BundledBookScreenshot, TheBadgePopupOverTheParagraph) {
    // The bell's badge, on paragraph 9, as Tobia.
    Shot shot = Take("book-badge-popup", PANELS, "# 9, with the badge popup");
    ASSERT_TRUE(shot.image);
    // The card framed in the header's band under the header, its gold rule, the badge's
    // picture (not paper), its title, the OK button; the paragraph's text and choice below it.
    EXPECT_GT(shot.Count(18, 86, 522, 288, BAND, 10), 2500);
    EXPECT_GT(shot.Count(24, 92, 516, 96, GOLD, 20), 700);
    EXPECT_LT(shot.Count(45, 115, 135, 205, PAPER, 12), 1500);
    EXPECT_GT(shot.Dark(155, 135, 330, 157), 250);
    EXPECT_GT(shot.Count(42, 224, 498, 266, BUTTON_SECONDARY), 15000);
    EXPECT_GT(shot.Dark(36, 330, 504, 420), 1800);
    EXPECT_GT(shot.Count(40, 458, 500, 504, BUTTON), 15000);
}

TEST(BundledBookScreenshot, TheStatisticsPage) {
    Shot shot = Take("book-sheet-stats", PANELS, "# The statistics page: Biografia");
    ASSERT_TRUE(shot.image);
    // The tab bar, the other page's tab in black with its name in white, on its rule.
    EXPECT_GT(shot.Count(272, 101, 502, 149, BLACK, 10), 9000);
    EXPECT_GT(shot.Count(350, 115, 420, 135, {255, 255, 255}, 60), 50);
    EXPECT_GT(shot.Count(40, 169, 500, 172, BLACK, 30), 700);
    // The name, the card of the four statistics with their icons and numbers, the buttons.
    EXPECT_GT(shot.Dark(36, 190, 170, 220), 250);
    EXPECT_GT(shot.Count(36, 236, 504, 487, PAPER_SHADE), 80000);
    for (int y : {255, 312, 369, 426}) {
        EXPECT_GT(shot.Dark(57, y, 102, y + 44), 150) << y;
        EXPECT_GT(shot.Dark(115, y + 8, 215, y + 34), 60) << y;
    }
    EXPECT_GT(shot.Count(38, 507, 261, 558, BUTTON_SECONDARY), 9000);
    EXPECT_GT(shot.Count(279, 507, 502, 558, BUTTON_SECONDARY), 9000);
    EXPECT_GT(shot.Count(38, 581, 502, 632, BUTTON), 18000);
    // The footer stays, with the avatar's name under it.
    EXPECT_TRUE(Near(shot.At(10, 955), BAND));
}

TEST(BundledBookScreenshot, TheBiographyPage) {
    Shot shot = Take("book-sheet-bio", PANELS, "# The biography page");
    ASSERT_TRUE(shot.image);
    EXPECT_GT(shot.Count(38, 101, 268, 149, BLACK, 10), 9000);
    // The full portrait, hardly any paper in it, and the names beside it.
    EXPECT_LT(shot.Count(45, 200, 240, 460, PAPER, 12), 3000);
    EXPECT_GT(shot.Count(45, 200, 240, 460, {148, 168, 196}, 40), 8000);
    EXPECT_GT(shot.Dark(266, 195, 390, 220), 250);
    // The card of the four measures, and the story under it.
    EXPECT_GT(shot.Count(36, 488, 504, 632, PAPER_SHADE), 40000);
    EXPECT_GT(shot.Dark(165, 505, 400, 615), 800);
    EXPECT_GT(shot.Dark(36, 675, 504, 860), 4000);
}

TEST(BundledBookScreenshot, TheInventoryPanel) {
    Shot shot = Take("book-inventory", PANELS, "# The inventory panel");
    ASSERT_TRUE(shot.image);
    EXPECT_GT(shot.Dark(36, 100, 150, 128), 200);
    // Six items on their card (the bell's broken rope too), and the way back.
    EXPECT_GT(shot.Count(36, 146, 504, 393, PAPER_SHADE), 80000);
    for (int y : {170, 206, 242, 278, 314, 350}) EXPECT_GT(shot.Dark(55, y, 200, y + 22), 60) << y;
    EXPECT_GT(shot.Count(38, 414, 502, 466, BUTTON_SECONDARY), 18000);
}

TEST(BundledBookScreenshot, TheBadgePanel) {
    Shot shot = Take("book-badges", PANELS, "# The badge panel");
    ASSERT_TRUE(shot.image);
    EXPECT_GT(shot.Dark(36, 100, 140, 128), 200);
    // The bell's badge on the card, its title under it.
    EXPECT_LT(shot.Count(80, 175, 160, 255, PAPER_SHADE, 12), 1500);
    EXPECT_GT(shot.Dark(58, 270, 182, 288), 90);
    EXPECT_GT(shot.Count(36, 146, 504, 340, PAPER_SHADE), 50000);
}

TEST(BundledBookScreenshot, TheSettingsPanel) {
    Shot shot = Take("book-settings", SETTINGS, "# The settings panel over 9: Torna");
    ASSERT_TRUE(shot.image);
    // The card over the dimmed paragraph: its paper, its gold rule, "Menu".
    EXPECT_GT(shot.Count(38, 300, 64, 665, PAPER), 8500);
    EXPECT_GT(shot.Count(40, 288, 500, 293, GOLD, 20), 1500);
    EXPECT_GT(shot.Dark(240, 325, 300, 347), 150);
    EXPECT_EQ(shot.Count(0, 680, 540, 860, PAPER, 30), 0);
    EXPECT_LT(shot.Count(0, 80, 540, 280, PAPER, 30), 500);
    // The two ways through the book in blue, their texts in light type; the credits and
    // "Chiudi" in the paper's shade with dark type.
    for (int y : {374, 441}) {
        EXPECT_GT(shot.Count(70, y, 470, y + 52, BUTTON), 17000) << y;
        EXPECT_GT(shot.Count(160, y + 14, 380, y + 38, {250, 245, 232}, 60), 250) << y;
    }
    for (int y : {521, 594}) {
        EXPECT_GT(shot.Count(70, y, 470, y + 46, BUTTON_SECONDARY), 15000) << y;
        EXPECT_GT(shot.Dark(230, y + 12, 310, y + 34), 100) << y;
    }
}

TEST(BundledBookScreenshot, TheCredits) {
    Shot shot = Take("book-credits", SETTINGS, "# The credits: Chiudi");
    ASSERT_TRUE(shot.image);
    EXPECT_GT(shot.Count(38, 250, 64, 710, PAPER), 11000);
    EXPECT_GT(shot.Count(40, 240, 500, 245, GOLD, 20), 1500);
    // "Crediti", then the four names under their bold captions, centred; "Chiudi".
    EXPECT_GT(shot.Dark(235, 278, 305, 298), 100);
    for (int y : {347, 410, 473, 536}) {
        EXPECT_GT(shot.Dark(230, y, 310, y + 18), 100) << y;
        EXPECT_GT(shot.Dark(200, y + 22, 340, y + 40), 150) << y;
        EXPECT_EQ(shot.Dark(36, y, 180, y + 40), 0) << y;
    }
    EXPECT_GT(shot.Count(70, 643, 470, 690, BUTTON_SECONDARY), 15000);
    EXPECT_EQ(shot.Count(0, 730, 540, 860, PAPER, 30), 0);
}

TEST(BundledBookScreenshot, AScreenshotThatCannotBeWrittenIsToldAndFails) {
    TempDir prefs;
    const std::string file = (prefs / "no-such-folder" / "cover.png").string();
    RunResult r = RunInWindow(
        {"play", "--prefs", (prefs / "p.sqlite").string(), "--screenshot", file, "--frames", "3"});
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.err.find("bivio: Cannot write the screenshot " + file), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(file));
}
