// The author's tools in the window under a virtual display: the previewer screen with a broken
// chapter (its result button red-orange "!!!") beside a clean characters file and description
// (green "OK"), its message list, and the navigator floating over a paragraph. Each is reached
// from the settings panel by commands played before the screenshot; the pictures stay in
// build/screenshots/ (author-*.png) for people to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Screenshot.h"

using namespace bivio;
using namespace bivio::test;

namespace {

namespace fs = std::filesystem;

const std::string BROKEN = (fs::path(BIVIO_FIXTURES_DIR) / "watch-book").string();
const std::string NAVIGATOR = (fs::path(BIVIO_FIXTURES_DIR) / "navigator").string();

constexpr Rgb RED_ORANGE{255, 50, 0};
constexpr Rgb GREEN{50, 170, 70};

Shot Take(const std::string& name, const std::string& book,
          const std::vector<std::string>& commands, int frames = 30) {
    TempDir dir;
    fs::path file = dir / "commands.txt";
    std::ofstream out(file);
    for (const auto& c : commands) out << c << "\n";
    out.close();
    return TakeScreenshot(
        name, book,
        {"--debug", "GO_BOOK", "--commands", file.string(), "--frames", std::to_string(frames)});
}

// From the first paragraph: the menu, the previewer, the folder typed into the app's picker.
std::vector<std::string> OpenPreviewer(const std::string& book) {
    return {"# Menu",
            "menu",
            "# Anteprima del libro",
            "4",
            "# Scegli la cartella del libro",
            "1",
            "type " + book,
            "# Conferma",
            "3"};
}

}  // namespace

TEST(AuthorToolsScreenshot, ThePreviewerWithRedAndGreenResults) {
    Shot shot = Take("author-previewer", BROKEN, OpenPreviewer(BROKEN));
    ASSERT_TRUE(shot.image);
    ASSERT_EQ(shot.image->width, 540);
    // The dark band with the title, the paper under it.
    EXPECT_GT(shot.Count(0, 0, 540, 70, BAND), 25000);
    EXPECT_GT(shot.Count(0, 80, 540, 100, PAPER), 8000);
    // The chapter's result red-orange, the characters' and the description's green, each a
    // box at the right end of its row, in this order from the top.
    auto rows = [&](Rgb colour) {
        std::vector<int> found;
        for (int y = 80; y < 960; ++y) {
            int n = shot.Count(420, y, 505, y + 1, colour, 10);
            if (n > 70 && (found.empty() || y > found.back() + 60)) found.push_back(y);
        }
        return found;
    };
    std::vector<int> red = rows(RED_ORANGE), green = rows(GREEN);
    ASSERT_EQ(red.size(), 1u);
    ASSERT_EQ(green.size(), 2u);
    EXPECT_LT(red[0], green[0]);
    // Their text ("!!!", "OK") on them.
    for (int y : red) EXPECT_LT(shot.Count(430, y, 500, y + 50, RED_ORANGE, 30), 3480) << y;
    for (int y : green) EXPECT_LT(shot.Count(430, y, 500, y + 50, GREEN, 30), 3480) << y;
    // The button that plays the book, in the buttons' blue, under the rows.
    EXPECT_GT(shot.Count(40, green[1] + 60, 500, 960, BUTTON), 8000);
}

TEST(AuthorToolsScreenshot, TheMessageListOverThePreviewer) {
    std::vector<std::string> commands = OpenPreviewer(BROKEN);
    commands.insert(commands.end(), {"# !!!", "5"});
    Shot shot = Take("author-messages", BROKEN, commands);
    ASSERT_TRUE(shot.image);
    // The card over the dimmed screen: its gold rule and paper, dark text on it.
    EXPECT_GT(shot.Count(40, 100, 500, 240, GOLD, 20), 1500);
    EXPECT_GT(shot.Count(40, 100, 500, 700, PAPER), 100000);
    EXPECT_GT(shot.Dark(50, 170, 490, 230), 100);
}

TEST(AuthorToolsScreenshot, TheNavigatorOverAParagraph) {
    // Paragraph 10 picked in the list (two paragraphs lead here, it leads to two), then the
    // card moved to the bottom edge.
    Shot shot = Take("author-navigator", NAVIGATOR,
                     {"# Menu", "menu", "# Navigatore dei paragrafi", "5", "# Chiudi", "6",
                      "# the list: 10", "pick 5", "# Sposta", "3"},
                     120);
    ASSERT_TRUE(shot.image);
    // The dark card at the bottom edge, with the paper drop-down in it.
    EXPECT_GT(shot.Count(20, 700, 520, 960, BAND), 50000);
    EXPECT_GT(shot.Count(30, 655, 290, 700, PAPER), 10000);
    // Two link buttons in the buttons' blue in each column.
    auto links = [&](int x0, int x1) {
        int n = 0;
        for (int y = 740; y < 960; ++y)
            if (shot.Count(x0, y, x1, y + 1, BUTTON) > 150 &&
                shot.Count(x0, y - 1, x1, y, BUTTON) <= 150)
                ++n;
        return n;
    };
    EXPECT_EQ(links(20, 260), 2);
    EXPECT_EQ(links(280, 520), 2);
    // The paragraph above it: its text and its two choices.
    EXPECT_GT(shot.Dark(36, 90, 300, 130), 50);
    EXPECT_GT(shot.Count(36, 140, 504, 330, BUTTON), 30000);
}
